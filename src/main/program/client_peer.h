#pragma once
// The call client beside the program: an actor in the same desktop that owns
// the client's API window there and answers the program's commands. It is
// started before the program's main window (so the program's first
// discovery finds it) and stopped after that window has gone.

#include <memory>

#include "main/program/program_options.h"
#include "platform/desktop.h"

namespace program {

class ClientPeer {
public:
    virtual ~ClientPeer() = default;
    virtual void Start(platform::Desktop& desktop) = 0;
    // Ends every thread of the peer and joins it.
    virtual void Stop() = 0;
};

// The peer the options ask for, or null for none: the program then runs
// without a client, as it does while the client is not running.
std::unique_ptr<ClientPeer> MakeClientPeer(const ProgramOptions& options);

}  // namespace program
