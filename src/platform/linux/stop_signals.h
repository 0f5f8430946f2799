#pragma once
// SIGINT and SIGTERM as requests to end: blocked in every thread and taken
// by a thread of their own, which hands each on. Make it before any other
// thread starts, so that they all inherit the blocked set.

#include <functional>
#include <thread>

#include "platform/linux/unique_fd.h"
#include "platform/linux/wake_event.h"

namespace platform::linuxos {

class StopSignals {
public:
    // Called on the signal thread with the signal's number; returns false
    // when the request cannot be passed on yet (the program is still
    // starting), and is then called again a little later.
    using Handler = std::function<bool(int signal)>;

    explicit StopSignals(Handler handler);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Ends the signal thread and joins it. The signals stay blocked: a
    // later one waits in the process until it ends.
    void Stop();

private:
    void Run();
    void HandOn(int signal);

    Handler handler_;
    UniqueFd signals_;
    WakeEvent stop_;
    std::thread thread_;
};

}  // namespace platform::linuxos
