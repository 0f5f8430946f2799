#include "platform/linux/stop_signals.h"

#include <signal.h>
#include <sys/signalfd.h>

#include <cerrno>

#include "platform/log.h"

namespace platform::linuxos {

namespace {
constexpr int kRetryMs = 100;

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}  // namespace

StopSignals::StopSignals(Handler handler) : handler_(std::move(handler)) {
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signals_ = UniqueFd(::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK));
    if (!signals_.IsValid()) {
        LogA("signalfd failed, errno=%d: SIGINT and SIGTERM are not heard\n", errno);
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

StopSignals::~StopSignals() { Stop(); }

void StopSignals::Stop() {
    stop_.Signal();
    if (thread_.joinable()) thread_.join();
}

void StopSignals::Run() {
    while (WaitReadable(signals_.Get(), stop_, -1) == WaitResult::Readable) {
        signalfd_siginfo info{};
        if (::read(signals_.Get(), &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        HandOn(static_cast<int>(info.ssi_signo));
    }
}

void StopSignals::HandOn(int signal) {
    LogA("Signal %d: ending\n", signal);
    while (!handler_(signal)) {
        if (WaitReadable(-1, stop_, kRetryMs) != WaitResult::TimedOut) return;
    }
}

}  // namespace platform::linuxos
