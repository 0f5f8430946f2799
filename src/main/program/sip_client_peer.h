#pragma once
// The SIP phone as the program's call client: the client's API window in
// the desktop (the simulated client's face) with baresip doing the calls,
// either a baresip this peer starts and restarts or one already running.

#include "main/program/client_peer.h"
#include "main/program/program_options.h"
#include "sip/sip_peer.h"
#include "world/skype_peer.h"

namespace program {

class SipClientPeer final : public ClientPeer {
public:
    explicit SipClientPeer(const ProgramOptions& options);
    ~SipClientPeer() override;

    // Starts baresip (or reaches the running one); when baresip cannot be
    // started the program runs on without a client, as the log says.
    void Start(platform::Desktop& desktop) override;
    void Stop() override;

private:
    static sip::SipPeer::Options PeerOptions(const ProgramOptions& options);
    void End();

    ProgramOptions options_;
    world::SkypePeer face_;
    sip::SipPeer sip_;
    bool stopped_ = false;
};

}  // namespace program
