#include "usb_handset/report_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace usbhandset {

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the node takes a report: 1 when it does, 0 when the time is
// up, -1 on an error.
int AwaitWritable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd node{fd, POLLOUT, 0};
        const int ready = poll(&node, 1, MsLeft(deadline));
        if (ready >= 0 || errno != EINTR) return ready > 0 ? 1 : ready;
    }
}

}  // namespace

bool WriteReportWithin(int fd, const std::vector<uint8_t>& report, int limitMs, std::string& error) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        const int ready = AwaitWritable(fd, deadline);
        if (ready < 0) {
            error = "waiting to write: " + ErrnoText(errno);
            return false;
        }
        if (ready == 0) {
            error = "the host took no report within " + std::to_string(limitMs) + " ms";
            return false;
        }
        const ssize_t written = write(fd, report.data(), report.size());
        if (written == static_cast<ssize_t>(report.size())) return true;
        // Another writer may have taken the node between the wait and the
        // write: wait again.
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        error = written < 0 ? ErrnoText(errno)
                            : "only " + std::to_string(written) + " of " + std::to_string(report.size()) + " bytes went out";
        return false;
    }
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    char two[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(two, sizeof(two), "%02x", byte);
        out += two;
    }
    return out;
}

std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace usbhandset
