#pragma once
// The script's "sheet" commands: a user working the open settings sheet.

#include "main/sim/script_commands.h"

namespace sim {

bool SheetTab(CommandCall& call);
bool SheetSlide(CommandCall& call);
bool SheetChoose(CommandCall& call);
bool SheetCheck(CommandCall& call);
bool SheetClick(CommandCall& call);
bool SheetOk(CommandCall& call);
bool SheetApply(CommandCall& call);
bool SheetCancel(CommandCall& call);

}  // namespace sim
