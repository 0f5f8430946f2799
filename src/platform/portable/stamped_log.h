#pragma once
// The program's log as text: every write as one stamped line
// (platform/log_file_line.h) on the standard error stream and, when a file
// is named, appended to it as well.

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace platform {

class StampedLog final : public LogSink {
public:
    // An empty path: the standard error stream only. A file that cannot be
    // opened is said so there and left out.
    explicit StampedLog(const std::string& filePath = {});
    ~StampedLog() override;
    StampedLog(const StampedLog&) = delete;
    StampedLog& operator=(const StampedLog&) = delete;

    void Write(LogOutput output, const std::string& text) override;

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
