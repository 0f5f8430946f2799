#include "sip/sip_peer.h"

#include <algorithm>
#include <chrono>

#include "platform/log.h"
#include "sip/baresip_launcher.h"
#include "sip/call_words.h"

namespace sip {

namespace {

std::string Field(const FlatObject& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? std::string() : it->second;
}

}  // namespace

SipPeer::SipPeer(world::SkypePeer& face, Options options)
    : face_(face),
      options_(std::move(options)),
      control_([this](const FlatObject& message) { OnMessage(message); },
               [this] {
                   std::lock_guard<std::mutex> lock(keeperMutex_);
                   lost_ = true;
                   keeperWake_.notify_all();
               }) {}

SipPeer::~SipPeer() {
    Stop();
    Join();
}

void SipPeer::Deliver(std::function<void()> work) {
    if (options_.deliver) {
        options_.deliver(std::move(work));
    } else {
        work();
    }
}

void SipPeer::Start(const HostPort& control) {
    contacts_ = Contacts::Load(options_.contactsFile);
    if (!options_.historyFile.empty()) history_.emplace(options_.historyFile);
    // The calls of earlier runs, numbered first.
    std::vector<HistoryRecord> earlier = history_ ? history_->Load() : std::vector<HistoryRecord>();
    Deliver([this, earlier = std::move(earlier)] {
        face_.SetCallControl(this);
        for (const Contact& c : contacts_.All()) face_.SetContact(c.handle, "ONLINE", c.name);
        std::lock_guard<std::mutex> lock(mutex_);
        for (const HistoryRecord& r : earlier) {
            face_.AddHistory({NewId(), r.type, r.status, r.handle, r.timestamp, r.duration});
        }
    });
    {
        std::lock_guard<std::mutex> lock(keeperMutex_);
        stopping_ = false;
    }
    keeper_ = std::thread([this, control] { Keep(control); });
}

bool SipPeer::Start(const BaresipSetup& setup) {
    launcher_ = std::make_unique<BaresipLauncher>(setup);
    if (!launcher_->Start()) return false;
    if (options_.contactsFile.empty()) options_.contactsFile = setup.folder / "corvane-contacts";
    if (options_.historyFile.empty()) options_.historyFile = setup.folder / "corvane-history";
    Start(launcher_->Control());
    return true;
}

void SipPeer::Stop() {
    {
        std::lock_guard<std::mutex> lock(keeperMutex_);
        stopping_ = true;
        keeperWake_.notify_all();
    }
    control_.Stop();
    if (launcher_) launcher_->Stop();
}

void SipPeer::Join() {
    if (keeper_.joinable()) keeper_.join();
    control_.Join();
    if (launcher_) launcher_->Join();
}

int SipPeer::Connections() {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

// Connects, waits for the connection to end, and again, until stopped.
void SipPeer::Keep(const HostPort& control) {
    uint32_t pauseMs = options_.firstRetryMs;
    std::unique_lock<std::mutex> lock(keeperMutex_);
    while (!stopping_) {
        lost_ = false;  // before the reader can report an end
        lock.unlock();
        const bool connected = control_.Connect(control);
        lock.lock();
        if (!connected) {
            keeperWake_.wait_for(lock, std::chrono::milliseconds(pauseMs), [this] { return stopping_; });
            pauseMs = std::min(pauseMs * 2, options_.longestRetryMs);
            continue;
        }
        pauseMs = options_.firstRetryMs;
        const size_t commandsBefore = face_.CommandCount();
        Deliver([this] { OnConnected(); });
        AnnounceUntilAttached(lock, commandsBefore);
        keeperWake_.wait(lock, [this] { return stopping_ || lost_; });
        lock.unlock();
        control_.Stop();
        control_.Join();
        if (!stopping_) platform::LogA("sip: the connection to baresip ended\n");
        Deliver([this] { OnLost(); });
        lock.lock();
    }
}

// A companion that has not yet seen the last client go (it finds out at its
// next keep-alive) takes no notice of a new one announcing itself; so the
// announcement is repeated until the companion's first command shows that
// it has attached.
void SipPeer::AnnounceUntilAttached(std::unique_lock<std::mutex>& lock, size_t commandsBefore) {
    while (!keeperWake_.wait_for(lock, std::chrono::milliseconds(options_.announceEveryMs),
                                 [this] { return stopping_ || lost_; })) {
        if (face_.CommandCount() != commandsBefore) return;
        Deliver([this] { face_.AnnounceApi(); });
    }
}

void SipPeer::OnConnected() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++connections_;
    }
    platform::LogA("sip: connected to baresip\n");
    face_.Start();
}

// Calls baresip took with it are over; the client goes as a quitting one
// does.
void SipPeer::OnLost() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [id, call] : calls_) face_.SetStatus(id, "FAILED");
        calls_.clear();
        dials_.clear();
    }
    face_.Quit();
}

void SipPeer::OnMessage(const FlatObject& message) {
    if (Field(message, "event") == "true" && Field(message, "class") == "call") {
        Deliver([this, message] { OnCallEvent(message); });
    } else if (Field(message, "response") == "true") {
        Deliver([this, message] { OnResponse(message); });
    }
}

void SipPeer::OnResponse(const FlatObject& response) {
    if (Field(response, "ok") == "true") return;
    platform::LogA("sip: baresip refused a command: %s\n", Field(response, "data").c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    const auto dial = dials_.find(Field(response, "token"));
    if (dial == dials_.end()) return;
    const std::string id = dial->second;
    dials_.erase(dial);
    if (calls_.count(id)) Closed(id, Field(response, "data"));
}

void SipPeer::OnCallEvent(const FlatObject& event) {
    const std::string type = Field(event, "type");
    std::lock_guard<std::mutex> lock(mutex_);
    if (type == "CALL_INCOMING") return Incoming(event);
    const std::string id = IdOf(event);
    if (id.empty()) return;
    Call& call = calls_[id];
    if ((type == "CALL_RINGING" || type == "CALL_PROGRESS") && call.status == "ROUTING") {
        call.status = "RINGING";
        face_.SetStatus(id, "RINGING");
    } else if (type == "CALL_ESTABLISHED") {
        Established(id);
    } else if (type == "CALL_CLOSED") {
        Closed(id, Field(event, "param"));
    }
}

std::string SipPeer::NewId() { return std::to_string(nextId_++); }

// The client id of the call an event is about: by baresip's id, or the
// oldest call we dialled that baresip has not named yet.
std::string SipPeer::IdOf(const FlatObject& event) {
    const std::string sipId = Field(event, "id");
    for (const auto& [id, call] : calls_) {
        if (!sipId.empty() && call.sipId == sipId) return id;
    }
    if (Field(event, "direction") != "outgoing") return std::string();
    for (auto& [id, call] : calls_) {
        if (call.sipId.empty() && !call.incoming) {
            call.sipId = sipId;
            return id;
        }
    }
    return std::string();
}

void SipPeer::Incoming(const FlatObject& event) {
    const std::string address = Field(event, "peeruri");
    const Contact* contact = contacts_.FindByAddress(address);
    const std::string handle = contact ? contact->handle : BareAddress(address);
    const std::string name = contact ? contact->name : Field(event, "peerdisplayname");
    const std::string id = NewId();
    Call& call = calls_[id];
    call.sipId = Field(event, "id");
    call.handle = handle;
    call.name = name.empty() ? handle : name;
    call.startedAt = world::SkypePeer::Now();
    call.incoming = true;
    call.status = "RINGING";
    face_.AddCall(id, CallType(true, address), handle, name);
    face_.SetStatus(id, "RINGING");
}

void SipPeer::Established(const std::string& id) {
    Call& call = calls_[id];
    if (call.answeredAt < 0) call.answeredAt = world::SkypePeer::Now();
    call.status = "INPROGRESS";
    if (muted_ && !call.muted) {
        ForCall(call, "mute");
        call.muted = true;
    }
    face_.SetStatus(id, "INPROGRESS");
}

void SipPeer::Closed(const std::string& id, const std::string& reason) {
    const Call call = calls_[id];
    calls_.erase(id);
    const std::string status = EndStatus({call.incoming, call.answeredAt >= 0, call.endedHere, reason});
    const int64_t now = world::SkypePeer::Now();
    const int duration = call.answeredAt < 0 ? 0 : static_cast<int>(std::max<int64_t>(now - call.answeredAt, 0));
    face_.SetDuration(id, duration);
    face_.SetStatus(id, status);
    if (!history_) return;
    history_->Append({call.startedAt, duration,
                      CallType(call.incoming, contacts_.AddressOf(call.handle)), status, call.handle, call.name});
}

void SipPeer::ForCall(const Call& call, const std::string& command, const std::string& params) {
    if (!call.sipId.empty()) control_.Send("callfind", call.sipId);
    control_.Send(command, params);
}

void SipPeer::Place(const std::string& handle) {
    const std::string address = contacts_.AddressOf(handle);
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string id = NewId();
    Call& call = calls_[id];
    call.handle = handle;
    call.status = "ROUTING";
    const Contact* contact = contacts_.FindByAddress(address);
    call.name = contact ? contact->name : handle;
    call.startedAt = world::SkypePeer::Now();
    face_.AddCall(id, CallType(false, address), handle, call.name);
    face_.SetStatus(id, "ROUTING");
    const std::string token = control_.Send("dial", address);
    if (token.empty()) return Closed(id, "no connection");
    dials_[token] = id;
}

// One call talks at a time: taking one up holds the one in progress.
void SipPeer::HoldOthers(const std::string& id) {
    for (auto& [other, call] : calls_) {
        if (other == id || call.status != "INPROGRESS") continue;
        ForCall(call, "hold");
        call.status = "ONHOLD";
        face_.SetStatus(other, "ONHOLD");
    }
}

void SipPeer::ChangeStatus(const std::string& id, const std::string& status) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = calls_.find(id);
    if (it == calls_.end()) {
        platform::LogA("sip: no live call %s to set %s\n", id.c_str(), status.c_str());
        return;
    }
    Call& call = it->second;
    if (status == "FINISHED") {
        call.endedHere = true;
        ForCall(call, "hangup");
    } else if (status == "ONHOLD" && call.status == "INPROGRESS") {
        ForCall(call, "hold");
        call.status = "ONHOLD";
        face_.SetStatus(id, "ONHOLD");
    } else if (status == "INPROGRESS" && call.status == "RINGING" && call.incoming) {
        HoldOthers(id);
        ForCall(call, "accept");
    } else if (status == "INPROGRESS" && call.status == "ONHOLD") {
        HoldOthers(id);
        ForCall(call, "resume");
        call.status = "INPROGRESS";
        face_.SetStatus(id, "INPROGRESS");
    }
}

void SipPeer::SendDtmf(const std::string& id, const std::string& digit) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = calls_.find(id);
    if (it == calls_.end() || digit.size() != 1) return;
    ForCall(it->second, "sndcode", digit);
}

// The client mutes the microphone for every call; baresip mutes a call at a
// time, by a toggle.
void SipPeer::SetMute(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = on;
    for (auto& [id, call] : calls_) {
        if (call.muted == on || call.answeredAt < 0) continue;
        ForCall(call, "mute");
        call.muted = on;
    }
    face_.Notify(on ? "MUTE ON" : "MUTE OFF");
}

void SipPeer::Attached() {
    for (const Contact& c : contacts_.All()) face_.SetContact(c.handle, "ONLINE", c.name);
}

}  // namespace sip
