#include "main/sim/program_commands.h"

#include "main/sim/script.h"

namespace sim {

bool Setting(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() < 3) return false;
    if (call.world.Running()) return Refuse(call, "settings are written before start");
    std::string value = w[2];
    for (size_t i = 3; i < w.size(); ++i) value += " " + w[i];
    call.world.WriteSetting(w[1], value);
    return true;
}

bool Start(CommandCall& call) {
    if (call.words.size() != 1) return false;
    call.world.Start();
    return true;
}

bool Wait(CommandCall& call) {
    long long ms = 0;
    if (call.words.size() != 2 || !ParseNumber(call.words[1], ms) || ms < 0) return false;
    call.world.PassTime(static_cast<uint64_t>(ms));
    return true;
}

bool QuitMessage(CommandCall& call) {
    if (call.words.size() != 1) return false;
    SimWorld& world = call.world;
    world.Deliver([&world] { world.SendQuitMessage(); });
    return true;
}

bool SecondInstance(CommandCall& call) {
    if (call.words.size() != 1) return false;
    SimWorld& world = call.world;
    world.Deliver([&world] { world.StartSecondInstance(); });
    return true;
}

// The actions under way end first; when they cannot, the world is stuck.
bool Exit(CommandCall& call) {
    if (call.words.size() != 1) return false;
    if (!call.world.FinishDeliveries(call.error)) {
        call.stuck = true;
        return false;
    }
    call.world.Stop();
    return true;
}

}  // namespace sim
