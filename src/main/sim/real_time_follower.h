#pragma once
// Real time in whole milliseconds, for a world whose virtual time follows
// the wall clock (the interactive view, a real SIP phone's far end); the
// part of a millisecond not yet given to the world stays for the next step.

#include <chrono>
#include <cstdint>

namespace sim {

class RealTimeFollower {
public:
    uint64_t TakeElapsedMs() {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_);
        last_ += ms;
        return static_cast<uint64_t>(ms.count());
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace sim
