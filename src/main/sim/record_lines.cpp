#include "main/sim/record_lines.h"

#include <fstream>

namespace sim {

long long CountLinesContaining(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    long long found = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) ++found;
    }
    return found;
}

}  // namespace sim
