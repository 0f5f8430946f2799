#include "usb_handset/auto_start.h"

namespace usbhandset {

void AutoStart::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) due_.reset();
}

// Every CMD_INIT starts the announcements anew: the host has reset its side
// of the link and waits to hear from the handset again.
void AutoStart::OnCommand(const std::string& name, uint64_t nowMs) {
    if (!enabled_) return;
    if (name == "CMD_INIT") {
        due_ = nowMs + timing_.afterInitMs;
    } else if (name == "CMD_DEVICE_START") {
        due_.reset();
    }
}

bool AutoStart::TakeDue(uint64_t nowMs) {
    if (!due_ || nowMs < *due_) return false;
    due_ = nowMs + timing_.repeatMs;
    return true;
}

}  // namespace usbhandset
