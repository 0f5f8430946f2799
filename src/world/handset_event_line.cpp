#include "world/handset_event_line.h"

#include <cstdio>

namespace world {

namespace {

std::string LowerHex(const std::array<uint8_t, 128>& bytes) {
    std::string out;
    out.reserve(2 * bytes.size());
    char two[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(two, sizeof(two), "%02x", byte);
        out += two;
    }
    return out;
}

}  // namespace

std::optional<HandsetEventLine> TranscriptLineOf(const HandsetEvent& event) {
    if (const auto* cmd = std::get_if<HandsetCommand>(&event)) {
        return HandsetEventLine{"handset-cmd", cmd->name + " " + std::to_string(cmd->wp1) + " " +
                                                   std::to_string(cmd->wp2) + " " + std::to_string(cmd->wp3)};
    }
    if (const auto* line = std::get_if<HandsetScreenLine>(&event)) {
        return HandsetEventLine{"handset-screen",
                                std::to_string(line->line) + " " + LowerHex(line->upper) + " " + LowerHex(line->lower)};
    }
    return std::nullopt;
}

}  // namespace world
