#include "platform/log_file_line.h"

#include <cstdio>

namespace platform {

std::string LogFileLine(const std::string& text, const LocalTime& time) {
    char stamp[96];  // room for any int, so the compiler sees no cut
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, time.milliseconds);
    std::string line = stamp + text;
    if (line.back() != '\n') line += '\n';
    return line;
}

}  // namespace platform
