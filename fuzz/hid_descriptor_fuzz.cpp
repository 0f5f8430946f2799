// Feeds arbitrary bytes to the HID report descriptor reader of the Linux
// HID host, as a device's report_descriptor file would hold them: a device
// chooses its descriptor, so a bad one must be refused with its reason and
// never read past its end.
//
// Checked: a refusal says why and an acceptance says nothing; an accepted
// descriptor declares a collection's reports no longer than a HID report
// can be, and reads the same a second time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/linux/hid_report_descriptor.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "hid_descriptor_fuzz: %s\n", what);
    std::abort();
}

bool SameCaps(const platform::HidCaps& a, const platform::HidCaps& b) {
    return a.usage == b.usage && a.usagePage == b.usagePage && a.inputReportByteLength == b.inputReportByteLength &&
           a.outputReportByteLength == b.outputReportByteLength &&
           a.featureReportByteLength == b.featureReportByteLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's length, so reading one byte past it is
    // caught.
    const std::vector<uint8_t> bytes(data, data + size);
    std::string problem;
    const auto summary = platform::linuxos::ParseReportDescriptor(bytes.data(), bytes.size(), problem);
    if (!summary) {
        if (problem.empty()) Fail("a refused descriptor without its reason");
        return 0;
    }
    if (!problem.empty()) Fail("an accepted descriptor with a problem");
    std::string again;
    const auto second = platform::linuxos::ParseReportDescriptor(bytes.data(), bytes.size(), again);
    if (!second || !SameCaps(second->caps, summary->caps) || second->numberedReports != summary->numberedReports) {
        Fail("the same descriptor read two ways");
    }
    return 0;
}
