// The handset as a SIP phone, end to end on loopback: two baresip
// instances, the near one behind the simulated client (the companion's SIP
// peer), the far one scripted by the test through its own control, and the
// handset on the simulated HID bus. Baresip keeps real time, so the world's
// virtual time follows it; every wait is for something the test expects,
// within a generous bound, and says what it saw when that does not come.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "main/sim/default_key_code.h"
#include "main/sim/sim_world.h"
#include "modes/mode_ids.h"
#include "modes/mode_machine.h"
#include "modes/text_renderer.h"
#include "modes/virtual_display.h"
#include "platform/text_codec.h"
#include "sip/baresip_launcher.h"
#include "sip/sip_peer.h"
#include "sip/control_client.h"
#include "platform/posix/child_process.h"
#include "platform/posix/loopback_socket.h"
#include "skype/skype_monitor.h"
#include "support/temp_folder.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr uint64_t kPollMs = 20;
const char kCallerName[] = "Alice Far";
const char kNumber[] = "5551234";

std::string OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::string();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

// The far end: a baresip with the caller's account and a number's, whose
// call events the test reads and whose commands it sends.
class FarEnd {
public:
    FarEnd(const std::filesystem::path& folder, uint16_t sipPort)
        : address_("127.0.0.1:" + std::to_string(sipPort)),
          launcher_({folder, "", "", address_}),
          control_([this](const sip::FlatObject& m) { Take(m); }, [] {}) {
        std::filesystem::create_directories(folder);
        std::ofstream accounts(folder / "accounts");
        accounts << "\"" << kCallerName << "\" <sip:alice@" << address_ << ">;regint=0\n"
                 << "<sip:" << kNumber << "@" << address_ << ">;regint=0\n";
    }
    ~FarEnd() {
        control_.Stop();
        control_.Join();
        launcher_.Stop();
        launcher_.Join();
    }

    bool Start() { return launcher_.Start(); }
    bool TryConnect() { return control_.Connect(launcher_.Control()); }
    void Send(const std::string& command, const std::string& params = std::string()) { control_.Send(command, params); }
    const std::string& Address() const { return address_; }

    // The call events seen so far, as "TYPE param".
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    bool Saw(const std::string& prefix) {
        for (const std::string& e : Events()) {
            if (e.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

private:
    void Take(const sip::FlatObject& m) {
        if (!m.count("event") || !m.count("class") || m.at("class") != "call") return;
        // An incoming call by the account it came to, the others by baresip's
        // parameter (the reason a call closed, the tone received).
        const std::string type = m.at("type");
        const std::string detail = type == "CALL_INCOMING" ? "to " + m.at("accountaor")
                                                            : (m.count("param") ? m.at("param") : std::string());
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(type + " " + detail);
    }

    std::string address_;
    sip::BaresipLauncher launcher_;
    sip::ControlClient control_;
    std::mutex mutex_;
    std::vector<std::string> events_;
};

class SipPhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(OnPath("baresip").empty())
            << "baresip is not on the PATH: these tests need Debian's baresip-core (scripts/setup.sh installs it)";
        const uint16_t farPort = platform::posix::FreeLoopbackPortPair();
        uint16_t nearPort = platform::posix::FreeLoopbackPortPair();
        while (nearPort != 0 && nearPort + 1 >= farPort && nearPort <= farPort + 1) nearPort = platform::posix::FreeLoopbackPortPair();
        ASSERT_NE(farPort, 0);
        ASSERT_NE(nearPort, 0);
        nearAddress_ = "127.0.0.1:" + std::to_string(nearPort);
        far_ = std::make_unique<FarEnd>(folder_.Path() / "far", farPort);
        // The phone's own account is in the far end's domain, so a bare
        // number dialled goes to the far end.
        near_ = std::make_unique<sip::BaresipLauncher>(sip::BaresipSetup{
            folder_.Path() / "near", "<sip:me@" + far_->Address() + ">;regint=0", "", nearAddress_});
        ASSERT_TRUE(far_->Start());
        ASSERT_TRUE(near_->Start());
        folder_.Write("contacts", "# handle, address, name\nalice sip:alice@" + far_->Address() + " " + kCallerName + "\n");
    }

    void TearDown() override {
        if (world_ && HasFailure() && std::getenv("SIP_TEST_TRANSCRIPT")) {
            std::ofstream(std::getenv("SIP_TEST_TRANSCRIPT")) << Joined(world_->Log().Lines());
        }
        world_.reset();
        if (near_) {
            near_->Stop();
            near_->Join();
        }
        far_.reset();
    }

    // The companion with the handset (display or not) and the SIP peer,
    // attached, and the far end's control connected.
    void StartPhone(bool display = true) {
        sim::SimWorld::Options options = sim::SimWorld::Options::WithLogLines();
        options.sip = sim::SimWorld::Options::Sip{near_->Control(), folder_.Path() / "contacts",
                                                   folder_.Path() / "history"};
        options.followRealTime = true;
        world_ = std::make_unique<sim::SimWorld>(options);
        if (!display) world_->WriteSetting("VAL_ENABLE_LCM", "0");
        world_->Handset().Plug(world_->Bus());
        world_->Start();
        world_->Handset().Press(240);
        ASSERT_TRUE(Eventually("the client attached", [this] { return Attached(0); }));
        ASSERT_TRUE(Eventually("the far end's control", [this] { return far_->TryConnect(); }));
    }

    // Lets virtual time follow real time until done() holds; on time out
    // it says what it waited for and what the world and the far end did.
    ::testing::AssertionResult Eventually(const std::string& what, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return ::testing::AssertionFailure()
                       << "waited in vain for " << what << "\ncommands the client received:\n"
                       << Joined(world_ ? world_->Log().Channel("skype-cmd") : std::vector<std::string>())
                       << "handset commands:\n"
                       << Joined(world_ ? world_->Log().Channel("handset-cmd") : std::vector<std::string>())
                       << "far end's call events:\n"
                       << Joined(far_->Events());
            }
            if (world_) {
                world_->PassTime(kPollMs);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Attached, its start-up queries answered (the last is the user's
    // name), since the first `from` log lines.
    bool Attached(size_t from) {
        const auto tray = world_->Log().Channel("tray");
        if (tray.empty() || tray.back().find("connected to Skype") == std::string::npos) return false;
        const auto log = world_->Log().Channel("log");
        for (size_t i = from; i < log.size(); ++i) {
            if (log[i].rfind("Received skype message: USER echo123 FULLNAME", 0) == 0) return true;
        }
        return false;
    }
    size_t TrayLines() { return world_->Log().Channel("tray").size(); }

    void PressKey(const std::string& key) {
        world_->Handset().Press(static_cast<uint8_t>(sim::DefaultCodeForKey(key)));
        world_->PassTime(100);
        world_->Handset().Release();
        world_->PassTime(100);
    }

    static int Mode() { return modes::g_ModeState.m_CurrMode; }
    bool HandsetGot(const std::string& command) {
        for (const std::string& line : world_->Log().Channel("handset-cmd")) {
            if (line.rfind(command, 0) == 0) return true;
        }
        return false;
    }

    // The status the client last reported for a call, as the companion
    // received it.
    std::string Reported(const std::string& id) {
        const std::string prefix = "Received skype message: CALL " + id + " STATUS ";
        std::string status;
        for (const std::string& line : world_->Log().Channel("log")) {
            if (line.rfind(prefix, 0) == 0) status = line.substr(prefix.size());
        }
        return status;
    }
    size_t FarSaw(const std::string& type) {
        size_t n = 0;
        for (const std::string& e : far_->Events()) n += e.rfind(type + " ", 0) == 0 ? 1 : 0;
        return n;
    }

    // The far end calls the phone and the handset rings.
    void FarEndCalls() {
        far_->Send("dial", "sip:me@" + nearAddress_);
        ASSERT_TRUE(Eventually("the handset to ring", [this] { return HandsetGot("CMD_RING") && Mode() == modes::MODE_RINGING; }));
    }

    testing_support::TempFolder folder_;
    std::string nearAddress_;
    std::unique_ptr<FarEnd> far_;
    std::unique_ptr<sip::BaresipLauncher> near_;
    std::unique_ptr<sim::SimWorld> world_;
};

// The name in the ringing screen's second row, drawn as the screen draws it.
::testing::AssertionResult RowShows(int row, const std::string& text) {
    const modes::ScreenImage drawn = modes::g_VirtualDisplay.Image();
    modes::ScreenImage expected{};
    modes::CTextRenderer renderer;
    renderer.DrawText(platform::Utf8ToWide(text), {0, 16 * row, modes::kScreenWidth, 16}, static_cast<modes::TextAlign>(modes::kAlignLeft),
                      [&](int x, int y) { expected[static_cast<size_t>(y)][static_cast<size_t>(x)] = true; });
    for (int y = 16 * row; y < 16 * row + 16; ++y) {
        if (drawn[static_cast<size_t>(y)] != expected[static_cast<size_t>(y)]) {
            return ::testing::AssertionFailure() << "row " << row << " does not show \"" << text << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SipPhoneTest, ACallInRingsIsAnsweredByTheHookAndEndedAndStaysInTheReceivedHistory) {
    StartPhone();
    FarEndCalls();
    EXPECT_TRUE(Eventually("the caller's name on the display", [] { return RowShows(1, kCallerName); }));

    PressKey("KEY_HOOKUP");
    EXPECT_TRUE(Eventually("the far end to talk", [this] { return far_->Saw("CALL_ESTABLISHED"); }));
    EXPECT_TRUE(Eventually("the talking mode", [] { return Mode() == modes::MODE_TALKING; }));

    PressKey("KEY_HOOKDOWN");
    EXPECT_TRUE(Eventually("the far end to see the call closed", [this] { return far_->Saw("CALL_CLOSED"); }));
    EXPECT_TRUE(Eventually("the call in the received history", [] {
        const auto received = skype::g_SkypeMonitor.m_CallList.GetIncomingCallList();
        return received.size() == 1 && std::string(received[0].m_szPartnerHandle) == "alice" &&
               std::string(received[0].m_szStatus) == "FINISHED";
    }));
    const std::string history = folder_.Read("history");
    EXPECT_NE(history.find(" INCOMING_P2P FINISHED alice Alice Far\n"), std::string::npos) << history;
}

// Refusing a ringing call, and the caller giving up before an answer: the
// far end is told 486 in the one, the phone keeps a missed call in the
// other.
TEST_F(SipPhoneTest, ARingingCallRefusedOrGivenUpEndsOnBothSides) {
    StartPhone();
    FarEndCalls();
    PressKey("KEY_HOOKDOWN");
    EXPECT_TRUE(Eventually("the far end refused", [this] { return far_->Saw("CALL_CLOSED 486"); }));
    EXPECT_TRUE(Eventually("the main mode again", [] { return Mode() == modes::MODE_MAIN; }));

    FarEndCalls();
    far_->Send("hangup");
    EXPECT_TRUE(Eventually("a missed call", [] { return skype::g_SkypeMonitor.m_CallList.GetMissedCallList().size() == 1; }));
    EXPECT_TRUE(Eventually("the main mode again", [] { return Mode() == modes::MODE_MAIN; }));
}

// Digits typed and dialled with the hook key reach the far end as the
// number called; DTMF keys in the call reach it as tones; its hang-up ends
// the call on the handset.
TEST_F(SipPhoneTest, ANumberDialledFromTheHandsetCallsTheFarEndWhichHearsTonesAndHangsUp) {
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "handset with display" : "handset without display");
        StartPhone(display);
        const size_t seen = far_->Events().size();
        for (const char* digit : {"5", "5", "5", "1", "2", "3", "4"}) PressKey(std::string("KEY_") + digit);
        PressKey("KEY_HOOKUP");
        ASSERT_TRUE(Eventually("the far end rung at the number", [this, seen] {
            const auto events = far_->Events();
            const std::string called = "CALL_INCOMING to sip:" + std::string(kNumber) + "@";
            for (size_t i = seen; i < events.size(); ++i) {
                if (events[i].rfind(called, 0) == 0) return true;
            }
            return false;
        }));
        far_->Send("accept");
        ASSERT_TRUE(Eventually("the talking mode", [] { return Mode() == modes::MODE_TALKING; }));
        PressKey("KEY_7");
        EXPECT_TRUE(Eventually("the tone at the far end", [this] { return far_->Saw("CALL_DTMF_START 7"); }));
        far_->Send("hangup");
        EXPECT_TRUE(Eventually("the call over on the handset", [] { return Mode() == modes::MODE_MAIN; }));
        world_.reset();
    }
}

// In a call the hook key holds and resumes it and the mute key mutes it:
// the companion's view follows the phone's reports, and baresip held and
// resumed the call (its log says so; it logs nothing of a mute).
TEST_F(SipPhoneTest, HoldResumeAndMuteInACallReachBaresip) {
    StartPhone();
    FarEndCalls();
    PressKey("KEY_HOOKUP");
    ASSERT_TRUE(Eventually("the talking mode", [] { return Mode() == modes::MODE_TALKING; }));
    auto status = [] {
        const auto call = skype::g_SkypeMonitor.m_CurrCallList.GetLastCall();
        return call ? std::string(call->m_szStatus) : std::string("no call");
    };
    PressKey("KEY_HOOKUP");
    EXPECT_TRUE(Eventually("the call on hold", [&] { return status() == "ONHOLD"; }));
    PressKey("KEY_HOOKUP");
    EXPECT_TRUE(Eventually("the call resumed", [&] { return status() == "INPROGRESS"; }));
    PressKey("KEY_MUTE");
    EXPECT_TRUE(Eventually("the microphone muted", [] { return skype::g_SkypeMonitor.m_bMute.load() != 0; }));
    const std::string log = folder_.Read("near/baresip.log");
    for (const char* done : {"call: hold", "call: resume"}) EXPECT_NE(log.find(done), std::string::npos) << done;
}

// A second call rings while the first is talking: lifting the handset
// answers it and the phone holds the first; lifting it again swaps back,
// resuming the first and holding the second. Baresip held and resumed as
// told, and the far end sees both calls established and neither closed.
TEST_F(SipPhoneTest, ASecondCallAnsweredHoldsTheFirstAndSwappingResumesIt) {
    StartPhone();
    FarEndCalls();
    PressKey("KEY_HOOKUP");
    ASSERT_TRUE(Eventually("the first call talking", [this] { return Reported("1") == "INPROGRESS"; }));
    far_->Send("dial", "sip:me@" + nearAddress_);
    ASSERT_TRUE(Eventually("the second call ringing", [this] { return Reported("2") == "RINGING"; }));

    PressKey("KEY_HOOKUP");
    EXPECT_TRUE(Eventually("the second talking and the first held", [this] {
        return Reported("2") == "INPROGRESS" && Reported("1") == "ONHOLD";
    }));
    EXPECT_TRUE(Eventually("the far end to see both calls established", [this] { return FarSaw("CALL_ESTABLISHED") == 2; }));

    PressKey("KEY_HOOKUP");
    EXPECT_TRUE(Eventually("the first talking again and the second held", [this] {
        return Reported("1") == "INPROGRESS" && Reported("2") == "ONHOLD";
    }));
    EXPECT_EQ(FarSaw("CALL_CLOSED"), 0u);
    const std::string log = folder_.Read("near/baresip.log");
    auto times = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_GE(times("call: hold"), 2u) << log;
    EXPECT_GE(times("call: resume"), 1u) << log;
}

// Baresip dies in a call: the companion sees its client gone and nothing
// hangs; the baresip started again is attached to once more.
TEST_F(SipPhoneTest, BaresipKilledInACallIsReportedAsTheClientGoneAndAttachedAgainOnceRestarted) {
    StartPhone();
    FarEndCalls();
    PressKey("KEY_HOOKUP");
    ASSERT_TRUE(Eventually("the far end to talk", [this] { return far_->Saw("CALL_ESTABLISHED"); }));
    const size_t trayBefore = TrayLines();
    const size_t logBefore = world_->Log().Channel("log").size();
    ASSERT_NE(near_->Pid(), 0);
    platform::posix::KillProcess(near_->Pid());
    EXPECT_TRUE(Eventually("the client gone", [this, trayBefore] {
        const auto tray = world_->Log().Channel("tray");
        return tray.size() > trayBefore && tray.back().find("Skype not connected") != std::string::npos;
    }));
    EXPECT_TRUE(Eventually("baresip started again and attached", [this, logBefore] {
        return near_->Starts() == 2 && world_->Sip()->Connections() >= 2 && Attached(logBefore);
    }));
    EXPECT_NE(Mode(), modes::MODE_TALKING);
}

// With a folder, the peer starts baresip itself (as the Linux program's
// `--sip DIR` does): the configuration is written there, the client comes
// up once baresip answers, and stopping ends baresip (Join waits for the
// process) and the client with it.
TEST_F(SipPhoneTest, APeerGivenAFolderStartsBaresipThereAndEndsItWhenStopped) {
    sim::SimWorld world(sim::SimWorld::Options{});
    const std::filesystem::path folder = folder_.Path() / "own";
    sip::SipPeer::Options options;
    options.deliver = [&world](std::function<void()> work) { world.Deliver(std::move(work)); };
    auto peer = std::make_unique<sip::SipPeer>(world.Skype(), options);
    ASSERT_TRUE(peer->Start(sip::BaresipSetup{folder, "<sip:own@127.0.0.1>;regint=0", "", "127.0.0.1:0"}));
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!(peer->Connections() == 1 && world.Skype().Running()) && std::chrono::steady_clock::now() < until) {
        world.PassTime(kPollMs);
    }
    EXPECT_EQ(peer->Connections(), 1) << folder_.Read("own/baresip.log");
    EXPECT_TRUE(world.Skype().Running());
    EXPECT_NE(folder_.Read("own/config").find("ctrl_tcp_listen 127.0.0.1:"), std::string::npos);
    EXPECT_EQ(folder_.Read("own/accounts"), "<sip:own@127.0.0.1>;regint=0\n");

    peer->Stop();
    peer->Join();
    std::string problem;
    EXPECT_TRUE(world.FinishDeliveries(problem)) << problem;
    EXPECT_FALSE(world.Skype().Running()) << "the client quits with the phone";
    peer.reset();
}

}  // namespace
