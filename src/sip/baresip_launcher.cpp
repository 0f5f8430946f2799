#include "sip/baresip_launcher.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "platform/log.h"
#include "platform/posix/child_process.h"
#include "platform/posix/loopback_socket.h"

namespace sip {

namespace {

constexpr char kModuleFolder[] = "/usr/lib/baresip/modules";
// A baresip that ran this long had not failed at its start: the next
// restart waits the shortest pause again.
constexpr auto kSteadyRun = std::chrono::seconds(30);
constexpr auto kStopGrace = std::chrono::seconds(2);

}  // namespace

// Without a sound card a sine tone stands in for the microphone and the far
// end's sound goes nowhere; the sine source works at 48 kHz in stereo only.
std::string BaresipConfig(const BaresipSetup& setup, uint16_t controlPort) {
    std::string config = "poll_method epoll\n";
    if (!setup.sipListen.empty()) config += "sip_listen " + setup.sipListen + "\n";
    // Baresip takes the calls' media address from a network interface and
    // passes over loopback: a phone that listens on a loopback address (on a
    // machine that may have nothing else) is bound to that address.
    if (setup.sipListen.rfind("127.", 0) == 0) {
        config += "net_interface " + setup.sipListen.substr(0, setup.sipListen.rfind(':')) + "\n";
    }
    config += std::string("module_path ") + kModuleFolder + "\nmodule g711.so\n";
    if (setup.soundCard.empty()) {
        config +=
            "module ausine.so\nmodule aubridge.so\n"
            "audio_player aubridge,nil\naudio_alert aubridge,nil\naudio_source ausine,440\n"
            "ausrc_srate 48000\nauplay_srate 48000\nausrc_channels 2\n";
    } else {
        const std::string& card = setup.soundCard;
        config += "module alsa.so\naudio_player alsa," + card + "\naudio_alert alsa," + card +
                  "\naudio_source alsa," + card + "\n";
    }
    config += "module_app account.so\nmodule_app menu.so\nmodule_app ctrl_tcp.so\n";
    config += "ctrl_tcp_listen 127.0.0.1:" + std::to_string(controlPort) + "\n";
    return config;
}

BaresipLauncher::BaresipLauncher(BaresipSetup setup) : setup_(std::move(setup)) {}

BaresipLauncher::~BaresipLauncher() {
    Stop();
    Join();
}

bool BaresipLauncher::Start() {
    controlPort_ = platform::posix::FreeLoopbackPort();
    if (controlPort_ == 0 || !WriteConfiguration()) {
        platform::LogA("sip: cannot write baresip's configuration into %s\n", setup_.folder.string().c_str());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
        if (!Spawn()) return false;
    }
    watcher_ = std::thread([this] { Watch(); });
    return true;
}

bool BaresipLauncher::WriteConfiguration() {
    std::error_code ec;
    std::filesystem::create_directories(setup_.folder, ec);
    std::ofstream config(setup_.folder / "config", std::ios::binary | std::ios::trunc);
    config << BaresipConfig(setup_, controlPort_);
    if (!config.flush()) return false;
    if (setup_.account.empty()) return true;
    std::ofstream accounts(setup_.folder / "accounts", std::ios::binary | std::ios::trunc);
    accounts << setup_.account << '\n';
    return static_cast<bool>(accounts.flush());
}

// With mutex_ held. Its output goes to baresip.log in its folder.
bool BaresipLauncher::Spawn() {
    std::string error;
    const int pid = platform::posix::StartProcess(setup_.program, {"-f", setup_.folder.string()},
                                                  (setup_.folder / "baresip.log").string(), error);
    if (pid == 0) {
        platform::LogA("sip: cannot start %s (%s)\n", setup_.program.c_str(), error.c_str());
        return false;
    }
    pid_ = pid;
    ++starts_;
    platform::LogA("sip: started baresip (process %d), control at 127.0.0.1:%u\n", pid, controlPort_);
    return true;
}

void BaresipLauncher::Watch() {
    uint32_t pauseMs = setup_.firstRestartMs;
    std::unique_lock<std::mutex> lock(mutex_);
    while (pid_ != 0) {
        const int pid = pid_;
        const auto started = std::chrono::steady_clock::now();
        lock.unlock();
        const int status = platform::posix::WaitForProcess(pid);
        lock.lock();
        pid_ = 0;
        wake_.notify_all();
        if (stopping_) break;
        if (std::chrono::steady_clock::now() - started >= kSteadyRun) pauseMs = setup_.firstRestartMs;
        platform::LogA("sip: baresip ended (status %d); starting it again in %u ms\n", status, pauseMs);
        if (wake_.wait_for(lock, std::chrono::milliseconds(pauseMs), [this] { return stopping_; })) break;
        pauseMs = std::min(pauseMs * 2, setup_.longestRestartMs);
        if (!Spawn()) break;
    }
}

void BaresipLauncher::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    if (pid_ != 0) platform::posix::AskProcessToEnd(pid_);
    wake_.notify_all();
}

// A baresip asked to end may first wait out its calls' last SIP
// transactions (half a minute when the far end is gone); after a grace it is
// killed.
void BaresipLauncher::Join() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopping_ && !wake_.wait_for(lock, kStopGrace, [this] { return pid_ == 0; })) {
            platform::LogA("sip: baresip did not end when asked; killing it\n");
            platform::posix::KillProcess(pid_);
        }
    }
    if (watcher_.joinable()) watcher_.join();
}

int BaresipLauncher::Pid() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pid_;
}

int BaresipLauncher::Starts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
}

}  // namespace sip
