#pragma once
// The script's "handset" commands: the virtual handset on the HID bus and
// the reports it sends.

#include "main/sim/script_commands.h"

namespace sim {

bool HandsetPlug(CommandCall& call);
bool HandsetUnplug(CommandCall& call);
bool HandsetReport(CommandCall& call);
bool HandsetPress(CommandCall& call);
bool HandsetRelease(CommandCall& call);
bool HandsetKey(CommandCall& call);

}  // namespace sim
