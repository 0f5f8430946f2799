#pragma once
// Free TCP/UDP ports on loopback, for the control and the SIP listener of a
// baresip we start. A port is free when we could bind it just now; another
// program may still take it before baresip does.

#include <cstdint>

namespace sip {

// A port free for TCP; 0 when none could be found.
uint16_t FreeLoopbackPort();
// A port that is free together with the one after it, for both TCP and
// UDP (baresip binds its SIP port and the next one); 0 when none was found.
uint16_t FreeLoopbackPortPair();

}  // namespace sip
