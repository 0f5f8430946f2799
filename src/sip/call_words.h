#pragma once
// How a SIP call is worded in the client API: its type from its direction
// and partner, and the status it ends with.

#include <string>

namespace sip {

// INCOMING_P2P / OUTGOING_P2P, or the _PSTN pair when the partner's user
// part is a telephone number.
std::string CallType(bool incoming, const std::string& partnerAddress);

struct CallEnd {
    bool incoming = false;
    bool answered = false;
    bool endedHere = false;    // we hung up or refused it
    std::string reason;        // baresip's closing text, e.g. "486 Rejected"
};
// FINISHED after talking; an unanswered incoming call is REFUSED when we
// ended it, MISSED when the caller gave up; an unanswered outgoing one is
// FINISHED when we ended it, REFUSED when the far end declined or was busy,
// FAILED otherwise.
std::string EndStatus(const CallEnd& end);

}  // namespace sip
