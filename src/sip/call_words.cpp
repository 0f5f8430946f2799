#include "sip/call_words.h"

#include <algorithm>

#include "sip/contacts_file.h"

namespace sip {

std::string CallType(bool incoming, const std::string& partnerAddress) {
    std::string user = BareAddress(partnerAddress);
    user.resize(std::min(user.find('@'), user.size()));
    const bool number = !user.empty() && user.find_first_not_of("+0123456789") == std::string::npos;
    return std::string(incoming ? "INCOMING_" : "OUTGOING_") + (number ? "PSTN" : "P2P");
}

std::string EndStatus(const CallEnd& end) {
    if (end.answered) return "FINISHED";
    if (end.incoming) return end.endedHere ? "REFUSED" : "MISSED";
    if (end.endedHere) return "FINISHED";
    for (const char* declined : {"486", "600", "603"}) {
        if (end.reason.rfind(declined, 0) == 0) return "REFUSED";
    }
    return "FAILED";
}

}  // namespace sip
