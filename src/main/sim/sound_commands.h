#pragma once
// The script's "sound" commands: the simulated sound cards, the platform
// version, and what the user does in the platform's volume panel.

#include "main/sim/script_commands.h"

namespace sim {

bool SoundDevices(CommandCall& call);
bool SoundControl(CommandCall& call);
bool SoundVersion(CommandCall& call);
// "sound mute" and "sound volume".
bool SoundUserChange(CommandCall& call);

}  // namespace sim
