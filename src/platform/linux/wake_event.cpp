#include "platform/linux/wake_event.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>

#include "platform/log.h"

namespace platform::linuxos {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!fd_.IsValid()) LogA("eventfd failed, errno=%d\n", errno);
}

void WakeEvent::Signal() {
    const uint64_t one = 1;
    // A full counter (after 2^64 - 2 signals) is still signalled.
    [[maybe_unused]] const ssize_t written = ::write(fd_.Get(), &one, sizeof one);
}

WaitResult WaitReadable(int fd, const WakeEvent& wake, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake.Fd(), POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return WaitResult::Failed;
        if (ready == 0) return WaitResult::TimedOut;
        if (fds[1].revents != 0) return WaitResult::Woken;
        if (fds[0].revents & POLLIN) return WaitResult::Readable;
        return WaitResult::Hangup;  // POLLERR, POLLHUP or POLLNVAL
    }
}

}  // namespace platform::linuxos
