#include "platform/linux/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace platform::linuxos {

// flock ends with the process, however it ends: a crashed program leaves no
// stale lock behind.
InstanceLock::Result InstanceLock::Take(const std::filesystem::path& file, std::optional<InstanceLock>& lock) {
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.IsValid()) {
        LogA("Instance lock %s cannot be opened: %s\n", file.c_str(), std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return Result::HeldElsewhere;
        LogA("Instance lock %s cannot be taken: %s\n", file.c_str(), std::strerror(errno));
        return Result::Failed;
    }
    lock.emplace(InstanceLock(std::move(fd)));
    return Result::Taken;
}

}  // namespace platform::linuxos
