#include "platform/portable/stamped_log.h"

#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/log_file_line.h"

namespace platform {

StampedLog::StampedLog(const std::string& filePath) {
    if (filePath.empty()) return;
    file_ = std::fopen(filePath.c_str(), "a");
    if (!file_) std::fprintf(stderr, "cannot open the log file %s: %s\n", filePath.c_str(), std::strerror(errno));
}

StampedLog::~StampedLog() {
    if (file_) std::fclose(file_);
}

void StampedLog::Write(LogOutput, const std::string& text) {
    const std::string line = LogFileLine(text, CurrentClock().GetLocalTime());
    std::lock_guard<std::mutex> lock(mutex_);
    std::fputs(line.c_str(), stderr);
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fflush(file_);
    }
}

}  // namespace platform
