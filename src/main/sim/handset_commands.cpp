#include "main/sim/handset_commands.h"

#include "main/sim/default_key_code.h"
#include "main/sim/script.h"

namespace sim {

namespace {
constexpr uint64_t kDefaultHoldMs = 100;
}

bool HandsetPlug(CommandCall& call) {
    if (call.words.size() != 2) return false;
    auto& handset = call.world.Handset();
    auto& bus = call.world.Bus();
    call.world.Deliver([&handset, &bus] { handset.Plug(bus); });
    return true;
}

bool HandsetUnplug(CommandCall& call) {
    if (call.words.size() != 2) return false;
    auto& handset = call.world.Handset();
    call.world.Deliver([&handset] { handset.Unplug(); });
    return true;
}

bool HandsetReport(CommandCall& call) {
    const auto& w = call.words;
    std::vector<uint8_t> bytes;
    for (size_t i = 2; i < w.size(); ++i) {
        long long v = 0;
        if (!ParseNumber(w[i], v) || v < 0 || v > 255) return Refuse(call, "bad report byte '" + w[i] + "'");
        bytes.push_back(static_cast<uint8_t>(v));
    }
    auto& handset = call.world.Handset();
    call.world.Deliver([&handset, bytes] { handset.InjectInput(bytes); });
    return true;
}

bool HandsetPress(CommandCall& call) {
    const auto& w = call.words;
    long long code = 0;
    if (w.size() != 3 || !ParseNumber(w[2], code) || code < 0 || code > 255) return false;
    auto& handset = call.world.Handset();
    call.world.Deliver([&handset, code] { handset.Press(static_cast<uint8_t>(code)); });
    return true;
}

bool HandsetRelease(CommandCall& call) {
    if (call.words.size() != 2) return false;
    auto& handset = call.world.Handset();
    call.world.Deliver([&handset] { handset.Release(); });
    return true;
}

// Pressed, held for its time, released: the press is taken before time runs.
bool HandsetKey(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() < 3 || w.size() > 4) return false;
    const int code = DefaultCodeForKey(w[2]);
    if (code == 0) return Refuse(call, "no key of the default key map is '" + w[2] + "'");
    long long hold = kDefaultHoldMs;
    if (w.size() == 4 && (!ParseNumber(w[3], hold) || hold < 0)) return Refuse(call, "bad hold time '" + w[3] + "'");
    SimWorld& world = call.world;
    auto& handset = world.Handset();
    world.Deliver([&handset, code] { handset.Press(static_cast<uint8_t>(code)); });
    world.Settle();
    world.Advance(static_cast<uint64_t>(hold));
    world.Deliver([&handset] { handset.Release(); });
    return true;
}

}  // namespace sim
