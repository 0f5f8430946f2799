#pragma once
// Output reports as the host writes them to the handset's command interface,
// built from the handset's documented layout rather than the program's own
// builders: report id 0, then 32 bytes. Over USB the id does not travel; a
// gadget reads the 32 bytes after it (OnTheWire).

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace hostreports {

using Report = std::vector<uint8_t>;
using Page = std::array<uint8_t, 128>;

inline Report Command(uint8_t code, uint8_t wp1 = 0, uint8_t wp2 = 0, uint8_t wp3 = 0) {
    Report r(33, 0);
    const uint8_t head[] = {0x00, 0x08, 0x20, 0x00, 0x40, 0xF1, 0xF2, 0xF3, code, 0x00, wp1, wp2, wp3};
    std::copy(std::begin(head), std::end(head), r.begin());
    return r;
}

// A page's header and its four data reports of 32 column bytes.
inline std::vector<Report> PageReports(int page, const Page& columns) {
    Report header(33, 0);
    const uint8_t head[] = {0x00, 0x08, 0xA0, static_cast<uint8_t>(0xB8 + page), 0x40, 0xF1, 0xF2, 0xF3, 0x01};
    std::copy(std::begin(head), std::end(head), header.begin());
    std::vector<Report> out{header};
    for (size_t j = 0; j < 4; ++j) {
        Report data(33, 0);
        std::copy(columns.begin() + 32 * j, columns.begin() + 32 * (j + 1), data.begin() + 1);
        out.push_back(data);
    }
    return out;
}

// A whole screen line: its upper page (2 * line), then its lower page.
inline std::vector<Report> LineReports(int line, const Page& upper, const Page& lower) {
    std::vector<Report> out = PageReports(2 * line, upper);
    const auto second = PageReports(2 * line + 1, lower);
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

inline Page Pattern(uint8_t seed) {
    Page p;
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(seed + 7 * i);
    return p;
}

inline Report OnTheWire(const Report& report) { return Report(report.begin() + 1, report.end()); }

}  // namespace hostreports
