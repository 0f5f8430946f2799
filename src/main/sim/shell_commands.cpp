#include "main/sim/shell_commands.h"

#include "main/sim/script.h"

namespace sim {

bool TrayRightClick(CommandCall& call) {
    long long id = 0;
    if (call.words.size() != 3 || !ParseNumber(call.words[2], id) || id < 0 || id > UINT32_MAX) return false;
    auto& shell = call.world.Shell();
    call.world.Deliver([&shell, id] { shell.RightClick(static_cast<uint32_t>(id)); });
    return true;
}

bool TrayDoubleClick(CommandCall& call) {
    if (call.words.size() != 2) return false;
    auto& shell = call.world.Shell();
    call.world.Deliver([&shell] { shell.DoubleClick(); });
    return true;
}

bool ShellRestart(CommandCall& call) {
    if (call.words.size() != 2) return false;
    auto& shell = call.world.Shell();
    call.world.Deliver([&shell] { shell.Restart(); });
    return true;
}

}  // namespace sim
