#pragma once
// Files held in memory for the fuzz targets whose inputs are not files: the
// program's settings and language lookups cost no system calls, and what one
// input saves is gone before the next begins.

#include <cerrno>
#include <map>
#include <string>

#include "platform/files.h"

namespace fuzzing {

class MemoryFiles final : public platform::Files {
public:
    int ReadWhole(const std::string& path, std::string& bytes) override {
        const auto found = files_.find(path);
        if (found == files_.end()) return ENOENT;
        bytes = found->second;
        return 0;
    }
    int ReplaceWhole(const std::string& target, const std::string& bytes) override {
        files_[target] = bytes;
        return 0;
    }
    void Clear() { files_.clear(); }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace fuzzing
