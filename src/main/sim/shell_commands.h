#pragma once
// The script's commands on the shell: the user at the tray icon, and the
// shell restarting.

#include "main/sim/script_commands.h"

namespace sim {

bool TrayRightClick(CommandCall& call);
bool TrayDoubleClick(CommandCall& call);
bool ShellRestart(CommandCall& call);

}  // namespace sim
