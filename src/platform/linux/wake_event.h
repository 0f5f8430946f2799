#pragma once
// An eventfd that one thread signals to end another's poll: the wake-up
// descriptor beside a blocking one.

#include "platform/linux/unique_fd.h"

namespace platform::linuxos {

class WakeEvent {
public:
    WakeEvent();
    bool IsValid() const { return fd_.IsValid(); }
    int Fd() const { return fd_.Get(); }
    // Stays signalled: every later poll on it returns at once.
    void Signal();

private:
    UniqueFd fd_;
};

// Waits until `fd` is readable or `wake` is signalled; timeoutMs -1 waits
// for ever. Returns what ended the wait.
enum class WaitResult { Readable, Hangup, Woken, TimedOut, Failed };
WaitResult WaitReadable(int fd, const WakeEvent& wake, int timeoutMs);

}  // namespace platform::linuxos
