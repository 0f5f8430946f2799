#pragma once
// The hardware code behind a key name in the default key map, for whatever
// plays the handset by key names: the simulator's scripts and tests, and
// the gadget handset, which links this without the simulated world.

#include <string>

namespace sim {

// The default key map's hardware code for a key name (KEY_HOOKUP, KEY_5, ...);
// 0 when no code gives that key.
int DefaultCodeForKey(const std::string& keyName);

}  // namespace sim
