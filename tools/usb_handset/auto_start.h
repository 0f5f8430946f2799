#pragma once
// When the gadget handset announces itself, as a real handset does: its
// start report (key code 240, then 0) goes out a while after each CMD_INIT
// the host sends, and again at intervals until the host answers with
// CMD_DEVICE_START. Only the timing lives here; the handset sends.

#include <cstdint>
#include <optional>
#include <string>

namespace usbhandset {

class AutoStart {
public:
    struct Timing {
        uint64_t afterInitMs = 300;
        uint64_t repeatMs = 4000;
    };

    explicit AutoStart(Timing timing) : timing_(timing) {}

    // Off: commands are ignored and a pending announcement is dropped.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // A command the host sent, by its name ("CMD_INIT").
    void OnCommand(const std::string& name, uint64_t nowMs);
    // When the next announcement is due, if one is.
    std::optional<uint64_t> Due() const { return due_; }
    // True when an announcement is due by nowMs; the one after it is then
    // planned a repeat later, in case the host does not answer.
    bool TakeDue(uint64_t nowMs);

private:
    Timing timing_;
    bool enabled_ = false;
    std::optional<uint64_t> due_;
};

}  // namespace usbhandset
