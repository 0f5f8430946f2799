#pragma once
// The script's commands on the program itself and on time: its settings,
// its start and end, a quit request, a second instance, waiting.

#include "main/sim/script_commands.h"

namespace sim {

bool Setting(CommandCall& call);
bool Start(CommandCall& call);
bool Wait(CommandCall& call);
bool QuitMessage(CommandCall& call);
bool SecondInstance(CommandCall& call);
bool Exit(CommandCall& call);

}  // namespace sim
