#include "platform/linux/uevent_monitor.h"

#include <linux/netlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/log.h"

namespace platform::linuxos {

namespace {
// The kernel's events fit in 2 KiB; a longer datagram is cut and refused.
constexpr size_t kDatagramBytes = 8192;
constexpr uint32_t kKernelEventGroup = 1;
}  // namespace

UniqueFd UeventMonitor::OpenKernelSocket() {
    UniqueFd socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
    if (!socket.IsValid()) {
        LogA("uevent: cannot open the kernel's event socket, errno=%d: no device arrivals or removals\n", errno);
        return socket;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelEventGroup;
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        LogA("uevent: cannot join the kernel's event group, errno=%d: no device arrivals or removals\n", errno);
        return UniqueFd();
    }
    return socket;
}

UeventMonitor::UeventMonitor(UniqueFd socket, Handler handler)
    : socket_(std::move(socket)), handler_(std::move(handler)), thread_([this] { Run(); }) {}

UeventMonitor::~UeventMonitor() { Stop(); }

void UeventMonitor::Stop() {
    stop_.Signal();
    if (thread_.joinable()) thread_.join();
}

bool UeventMonitor::Pause(int ms) { return WaitReadable(-1, stop_, ms) == WaitResult::TimedOut; }

void UeventMonitor::Run() {
    std::vector<char> buffer(kDatagramBytes);
    for (;;) {
        const WaitResult wait = WaitReadable(socket_.Get(), stop_, -1);
        if (wait == WaitResult::Woken) return;
        if (wait != WaitResult::Readable) {
            LogA("uevent: the event socket failed; device arrivals and removals are no longer seen\n");
            return;
        }
        const ssize_t received = ::recv(socket_.Get(), buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            // ENOBUFS: events were lost while the socket's buffer was full;
            // what follows is still whole.
            LogA("uevent: receive failed, errno=%d\n", errno);
            continue;
        }
        const auto size = static_cast<size_t>(received);
        if (size > buffer.size()) {
            LogA("uevent: a message of %zu bytes was cut to %zu, ignored\n", size, buffer.size());
            continue;
        }
        std::string problem;
        const auto event = ParseUevent(buffer.data(), size, problem);
        if (!event) {
            LogA("uevent: a message of %zu bytes ignored: %s\n", size, problem.c_str());
            continue;
        }
        if (const auto change = HidrawChangeOf(*event)) handler_(*change, *this);
    }
}

}  // namespace platform::linuxos
