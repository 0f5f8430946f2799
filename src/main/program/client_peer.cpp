#include "main/program/client_peer.h"

#include "main/program/sip_client_peer.h"

namespace program {

std::unique_ptr<ClientPeer> MakeClientPeer(const ProgramOptions& options) {
    if (options.sipFolder.empty() && options.sipControl.empty()) return nullptr;
    return std::make_unique<SipClientPeer>(options);
}

}  // namespace program
