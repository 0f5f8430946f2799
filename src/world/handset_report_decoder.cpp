#include "world/handset_report_decoder.h"

#include <cstdio>
#include <cstring>

namespace world {

namespace {
constexpr uint8_t kPrefix[] = {0x00, 0x08};
constexpr uint8_t kTail[] = {0x40, 0xF1, 0xF2, 0xF3};
constexpr uint8_t kCommandReport = 0x20;
constexpr uint8_t kScreenReport = 0xA0;
constexpr uint8_t kFirstPage = 0xB8;
constexpr size_t kDataBytes = 32;

// Header of a command (0x20) or screen (0xA0) report: 00 08 kind xx 40 F1 F2 F3.
bool HasHeader(const std::vector<uint8_t>& b, uint8_t kind) {
    return b.size() >= 9 && b[0] == kPrefix[0] && b[1] == kPrefix[1] && b[2] == kind &&
           std::memcmp(&b[4], kTail, sizeof(kTail)) == 0;
}

// 00 08 20 00 40 F1 F2 F3 code 00 wp1 wp2 wp3.
bool IsCommandReport(const std::vector<uint8_t>& b) {
    return b.size() >= 13 && HasHeader(b, kCommandReport) && b[3] == 0 && b[9] == 0;
}

// 00 08 A0 B8+page 40 F1 F2 F3 01, page 0 ... 7.
bool IsScreenHeader(const std::vector<uint8_t>& b) {
    return HasHeader(b, kScreenReport) && b[3] >= kFirstPage && b[3] < kFirstPage + 8 && b[8] == 1;
}
}  // namespace

std::string CommandName(uint8_t code) {
    switch (code) {
        case 2: return "CMD_STATUS_TALK";
        case 3: return "CMD_STATUS_IDLE";
        case 4: return "CMD_DEVICE_START";
        case 5: return "CMD_RING";
        case 6: return "CMD_RING_STOP";
        case 9: return "CMD_STATUS_ALERT";
        case 12: return "CMD_LIGHT_ON";
        case 13: return "CMD_LIGHT_OFF";
        case 15: return "CMD_INIT";
        case 16: return "CMD_CONTRAST";
        default: {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "0x%x", code);
            return hex;
        }
    }
}

void HandsetReportDecoder::Reset() {
    page_ = -1;
    pendingLine_ = -1;
}

// While a page is being received every report is taken as its next data
// report, whatever it looks like: column bytes may spell a header. Nothing is
// logged: the debug log belongs to the program under test, and the events
// are the handset's record.
std::optional<HandsetEvent> HandsetReportDecoder::Decode(const std::vector<uint8_t>& bytes) {
    if (page_ >= 0) return TakeDataReport(bytes);
    if (IsCommandReport(bytes)) return HandsetCommand{bytes[8], CommandName(bytes[8]), bytes[10], bytes[11], bytes[12]};
    if (IsScreenHeader(bytes)) return StartPage(bytes);
    pendingLine_ = -1;
    return HandsetUnrecognised{bytes};
}

// A header that does not continue the line in progress (an upper page whose
// lower page never came, or a lower page without its upper one) is reported
// as unrecognised; its page is still received so that the next whole line
// decodes.
std::optional<HandsetEvent> HandsetReportDecoder::StartPage(const std::vector<uint8_t>& header) {
    page_ = header[3] - kFirstPage;
    dataReports_ = 0;
    const bool continues = page_ % 2 == 0 ? pendingLine_ < 0 : pendingLine_ == page_ / 2;
    if (continues) return std::nullopt;
    pendingLine_ = -1;
    return HandsetUnrecognised{header};
}

std::optional<HandsetEvent> HandsetReportDecoder::TakeDataReport(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 1 + kDataBytes || bytes[0] != 0) {
        page_ = -1;
        pendingLine_ = -1;
        return HandsetUnrecognised{bytes};
    }
    std::memcpy(pageData_.data() + kDataBytes * static_cast<size_t>(dataReports_), &bytes[1], kDataBytes);
    if (++dataReports_ < 4) return std::nullopt;
    return FinishPage();
}

std::optional<HandsetEvent> HandsetReportDecoder::FinishPage() {
    const int page = page_;
    page_ = -1;
    if (page % 2 == 0) {
        pendingLine_ = page / 2;
        pendingUpper_ = pageData_;
        return std::nullopt;
    }
    // A lower page without its upper one was reported at its header.
    if (pendingLine_ != page / 2) return std::nullopt;
    HandsetScreenLine line;
    line.line = pendingLine_;
    line.upper = pendingUpper_;
    line.lower = pageData_;
    pendingLine_ = -1;
    return line;
}

}  // namespace world
