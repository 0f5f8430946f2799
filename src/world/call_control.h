#pragma once
// A call stack standing behind the simulated client in place of its own
// call model: what the companion asks of calls goes there, and the stack
// reports back through the client's notifications (SkypePeer::SetStatus and
// the like) when the calls really change.

#include <string>

namespace world {

class CallControl {
public:
    virtual ~CallControl() = default;
    // A call to a contact's handle, a number or an address.
    virtual void Place(const std::string& handle) = 0;
    // INPROGRESS (answer or resume), ONHOLD or FINISHED (hang up, refuse).
    virtual void ChangeStatus(const std::string& id, const std::string& status) = 0;
    virtual void SendDtmf(const std::string& id, const std::string& digit) = 0;
    virtual void SetMute(bool on) = 0;
    // The companion has just attached (the moment to report contacts).
    virtual void Attached() {}
};

}  // namespace world
