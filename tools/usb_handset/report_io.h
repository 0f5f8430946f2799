#pragma once
// Writing a report to a gadget's report node. A node takes one report at a
// time: a write waits until the host has taken the report before it, so a
// host that stops reading would hold the writer for ever without a bound.

#include <cstdint>
#include <string>
#include <vector>

namespace usbhandset {

// Writes the report whole within limitMs; false with the reason otherwise.
bool WriteReportWithin(int fd, const std::vector<uint8_t>& report, int limitMs, std::string& error);

// The bytes as lower-case hex, two digits each, without blanks.
std::string HexBytes(const std::vector<uint8_t>& bytes);

// The reason for errno as text.
std::string ErrnoText(int error);

}  // namespace usbhandset
