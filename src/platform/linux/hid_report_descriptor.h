#pragma once
// A HID report descriptor read for what the HID host reports of it: the
// top-level collection's usage page and usage, and the longest input, output
// and feature report. Lengths count one byte for the report id, as the
// system's HID layer on Windows does, whether the descriptor numbers its
// reports or not (an unnumbered report goes out behind a 0 byte).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/hid_host.h"

namespace platform::linuxos {

struct ReportDescriptorSummary {
    HidCaps caps;
    // True when the descriptor declares report ids: reads then start with
    // the id; otherwise the host puts a 0 byte in front of each report.
    bool numberedReports = false;
};

// nullopt, with `problem` saying why, for a descriptor that is cut short,
// closes a collection it never opened, leaves one open, uses a reserved item
// type or report id 0, or has no collection at all.
std::optional<ReportDescriptorSummary> ParseReportDescriptor(const uint8_t* bytes, size_t size, std::string& problem);

}  // namespace platform::linuxos
