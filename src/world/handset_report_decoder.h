#pragma once
// What the handset makes of the output reports written to its command
// interface: commands with their parameters, and whole screen lines put
// together from their page reports. Shared by the virtual handset and the
// program that plays the handset as a USB gadget, so both read the reports
// the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace world {

struct HandsetCommand {
    uint8_t code = 0;
    std::string name;  // "CMD_INIT", or "0x7" for a code without a name
    uint8_t wp1 = 0, wp2 = 0, wp3 = 0;
};

struct HandsetScreenLine {
    int line = 0;  // 0 ... 3
    std::array<uint8_t, 128> upper{};
    std::array<uint8_t, 128> lower{};
};

struct HandsetUnrecognised {
    std::vector<uint8_t> bytes;
};

using HandsetEvent = std::variant<HandsetCommand, HandsetScreenLine, HandsetUnrecognised>;

// The command's name, or its code as "0x" hex.
std::string CommandName(uint8_t code);

// Reports as the host writes them: report id 0 first, then the report's
// bytes. A screen line takes ten reports (a header and four data reports for
// each of its two pages), so the decoder keeps the line in progress between
// reports. Not thread-safe: one writer at a time.
class HandsetReportDecoder {
public:
    // At most one event per report: none while a page or line is still
    // coming.
    std::optional<HandsetEvent> Decode(const std::vector<uint8_t>& bytes);
    // Forgets any page or line in progress (the handset was plugged anew).
    void Reset();

private:
    std::optional<HandsetEvent> StartPage(const std::vector<uint8_t>& header);
    std::optional<HandsetEvent> TakeDataReport(const std::vector<uint8_t>& bytes);
    std::optional<HandsetEvent> FinishPage();

    // The page being received and how many data reports of it have come;
    // the upper page of the line waiting for its lower one.
    int page_ = -1;
    int dataReports_ = 0;
    std::array<uint8_t, 128> pageData_{};
    int pendingLine_ = -1;
    std::array<uint8_t, 128> pendingUpper_{};
};

}  // namespace world
