#pragma once
// The client API backed by a SIP phone: the simulated client (its API
// window, attach handshake, start-up answers and call model) is the face
// the companion talks to, and baresip, reached through its TCP control,
// does the calls. Calls the companion places or changes go to baresip;
// baresip's call events come back as the client's call notifications.
//
// A keeper thread holds the connection: it connects (again and again, with
// a growing pause, while nothing answers), starts the face once connected,
// and when the connection ends (baresip died) ends the live calls and lets
// the face quit, as a client that quits does, before connecting anew.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sip/call_history_file.h"
#include "sip/contacts_file.h"
#include "sip/control_client.h"
#include "world/call_control.h"
#include "world/skype_peer.h"

namespace sip {

class BaresipLauncher;
struct BaresipSetup;

class SipPeer : private world::CallControl {
public:
    struct Options {
        std::filesystem::path contactsFile;  // none: no contacts
        std::filesystem::path historyFile;   // none: history for this run only
        // Runs work on the face (baresip's events, the face's start and
        // quit) in order. The simulated world hands its delivery thread, so
        // the work runs where its clock can see it; by default it runs on
        // the thread that has it.
        std::function<void(std::function<void()>)> deliver;
        // Pauses between attempts to connect: the first, and the longest.
        uint32_t firstRetryMs = 250;
        uint32_t longestRetryMs = 4000;
        // Pause between announcements of the client until the companion
        // attaches.
        uint32_t announceEveryMs = 1000;
    };

    SipPeer(world::SkypePeer& face, Options options);
    ~SipPeer() override;
    SipPeer(const SipPeer&) = delete;
    SipPeer& operator=(const SipPeer&) = delete;

    // Uses the baresip whose control listens at the address.
    void Start(const HostPort& control);
    // Starts baresip with a configuration written into the setup's folder
    // (its contacts and history files there too, unless the options name
    // others); false with a log line when it cannot be started.
    bool Start(const BaresipSetup& setup);
    // Ends the connection (and a baresip we started); the face quits.
    void Stop();
    void Join();

    // The times the face has been started after a connection (tests).
    int Connections();

private:
    // A call as the two sides know it.
    struct Call {
        std::string sipId;  // empty until baresip's first event names it
        std::string handle;
        std::string name;
        std::string status;
        bool incoming = false;
        bool endedHere = false;
        bool muted = false;
        int64_t startedAt = 0;
        int64_t answeredAt = -1;
    };

    // world::CallControl, on the face's thread.
    void Place(const std::string& handle) override;
    void ChangeStatus(const std::string& id, const std::string& status) override;
    void SendDtmf(const std::string& id, const std::string& digit) override;
    void SetMute(bool on) override;
    void Attached() override;

    void Keep(const HostPort& control);
    void AnnounceUntilAttached(std::unique_lock<std::mutex>& lock, size_t commandsBefore);
    void OnConnected();
    void OnLost();
    void OnMessage(const FlatObject& message);
    void OnCallEvent(const FlatObject& event);
    void OnResponse(const FlatObject& response);
    // Each with mutex_ held.
    std::string NewId();
    std::string IdOf(const FlatObject& event);
    void Incoming(const FlatObject& event);
    void Established(const std::string& id);
    void Closed(const std::string& id, const std::string& reason);
    void HoldOthers(const std::string& id);
    // Sends a command for one call: baresip acts on its current call.
    void ForCall(const Call& call, const std::string& command, const std::string& params = std::string());
    void Deliver(std::function<void()> work);

    world::SkypePeer& face_;
    Options options_;
    Contacts contacts_;
    std::optional<CallHistoryFile> history_;
    std::unique_ptr<BaresipLauncher> launcher_;
    ControlClient control_;

    std::mutex mutex_;
    std::map<std::string, Call> calls_;           // live calls by client id
    std::map<std::string, std::string> dials_;    // token of a dial -> client id
    int nextId_ = 1;
    bool muted_ = false;
    int connections_ = 0;

    std::mutex keeperMutex_;
    std::condition_variable keeperWake_;
    bool stopping_ = false;
    bool lost_ = false;
    std::thread keeper_;
};

}  // namespace sip
