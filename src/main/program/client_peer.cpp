#include "main/program/client_peer.h"

namespace program {

// No client is built into the program yet.
std::unique_ptr<ClientPeer> MakeClientPeer(const ProgramOptions&) { return nullptr; }

}  // namespace program
