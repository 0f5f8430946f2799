#pragma once
// One program per folder across processes. On Windows a second start finds
// the first one's main window and leaves it alone; the in-process desktop
// is one process's own, so on Linux a lock file in the program's folder
// stands in for that window.

#include <filesystem>
#include <optional>

#include "platform/linux/unique_fd.h"

namespace platform::linuxos {

class InstanceLock {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    // Locks `file` (made when missing) for the life of the returned lock.
    static Result Take(const std::filesystem::path& file, std::optional<InstanceLock>& lock);

private:
    explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}
    UniqueFd fd_;
};

}  // namespace platform::linuxos
