#pragma once
// Files port: whole files read and replaced, as the profile files use them.
// Paths are UTF-8 and failures are errno values on every system, so the
// profile code reasons about one set of errors.

#include <string>

namespace platform {

class Files {
public:
    virtual ~Files() = default;
    // The whole file into `bytes`. Returns 0, ENOENT when there is no such
    // file, or another error number (EISDIR for a folder in its place).
    virtual int ReadWhole(const std::string& path, std::string& bytes) = 0;
    // Puts the bytes in the target's place at once, keeping an existing
    // target's permissions. Returns 0 or the error number; on failure the
    // target is unchanged. Callers serialise calls for the same target.
    virtual int ReplaceWhole(const std::string& target, const std::string& bytes) = 0;
};

// The process-wide files (platform/backends.h installs them).
Files& CurrentFiles();

}  // namespace platform
