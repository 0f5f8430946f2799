#pragma once
// A thread that reads the kernel's device events and hands each hidraw
// arrival and removal on, until it is stopped. No udev daemon is needed:
// the events come from the kernel's own netlink group.

#include <functional>
#include <thread>

#include "platform/linux/uevent_message.h"
#include "platform/linux/unique_fd.h"
#include "platform/linux/wake_event.h"

namespace platform::linuxos {

class UeventMonitor {
public:
    // Runs on the monitor's thread for every hidraw event, in order; it may
    // Pause the monitor it is given.
    using Handler = std::function<void(const HidrawChange& change, UeventMonitor& monitor)>;

    // The kernel's event socket (NETLINK_KOBJECT_UEVENT, its multicast group
    // joined), or an invalid one after a log line.
    static UniqueFd OpenKernelSocket();

    // Reads datagrams from `socket` (the kernel's, or any datagram socket a
    // test writes to) on a thread of its own.
    UeventMonitor(UniqueFd socket, Handler handler);
    ~UeventMonitor();
    UeventMonitor(const UeventMonitor&) = delete;
    UeventMonitor& operator=(const UeventMonitor&) = delete;

    // Ends the thread and joins it; a handler that is running finishes first.
    // Call it from one thread; later calls do nothing.
    void Stop();
    // For a handler that must wait a little: false at once when Stop was
    // called, otherwise after `ms` milliseconds.
    bool Pause(int ms);

private:
    void Run();

    UniqueFd socket_;
    Handler handler_;
    WakeEvent stop_;
    std::thread thread_;
};

}  // namespace platform::linuxos
