#include "main/program/sip_client_peer.h"

#include "platform/log.h"
#include "sip/baresip_launcher.h"
#include "sip/control_client.h"

namespace program {

SipClientPeer::SipClientPeer(const ProgramOptions& options)
    : options_(options), sip_(face_, PeerOptions(options)) {
    // Nothing in the program reads the commands the client received, and it
    // receives a keep-alive every few seconds for as long as it runs.
    face_.KeepLastCommands(0);
}

SipClientPeer::~SipClientPeer() { End(); }

// The contacts file the user named, and the call history in the folder of
// the baresip we start, or else in the program's own folder.
sip::SipPeer::Options SipClientPeer::PeerOptions(const ProgramOptions& options) {
    sip::SipPeer::Options peer;
    peer.contactsFile = options.contactsFile;
    if (options.sipFolder.empty()) peer.historyFile = options.folder / "corvane-history";
    return peer;
}

// The face's API window lives in the desktop the program installed, which
// is the one the face's thread finds as its current desktop.
void SipClientPeer::Start(platform::Desktop&) {
    if (!options_.sipControl.empty()) {
        const auto control = sip::ParseHostPort(options_.sipControl);
        if (!control) {
            platform::LogA("sip: no baresip control at \"%s\"\n", options_.sipControl.c_str());
            return;
        }
        platform::LogA("sip: using the baresip whose control is %s\n", options_.sipControl.c_str());
        sip_.Start(*control);
        return;
    }
    sip::BaresipSetup setup;
    setup.folder = options_.sipFolder;
    setup.account = options_.sipAccount;
    setup.sipListen = options_.sipListen;
    if (!sip_.Start(setup)) {
        platform::LogA("sip: baresip could not be started in %s; no call client\n", options_.sipFolder.c_str());
        return;
    }
    platform::LogA("sip: baresip started in %s\n", options_.sipFolder.c_str());
}

void SipClientPeer::Stop() { End(); }

// The companion's window has gone by now; the client's goes last.
void SipClientPeer::End() {
    if (stopped_) return;
    stopped_ = true;
    sip_.Stop();
    sip_.Join();
    face_.SetCallControl(nullptr);
    face_.Quit();
}

}  // namespace program
