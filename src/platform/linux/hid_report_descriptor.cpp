#include "platform/linux/hid_report_descriptor.h"

#include <array>
#include <map>
#include <vector>

namespace platform::linuxos {

namespace {

constexpr uint8_t kLongItemPrefix = 0xFE;
// Nesting of pushed global states: far beyond any real device.
constexpr size_t kMaxPushDepth = 32;

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2, kReserved = 3 };
enum MainTag : uint8_t { kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC };
enum GlobalTag : uint8_t { kUsagePage = 0x0, kReportSize = 0x7, kReportId = 0x8, kReportCount = 0x9, kPush = 0xA, kPop = 0xB };
enum LocalTag : uint8_t { kUsage = 0x0 };
enum ReportKind { kInputReport, kOutputReport, kFeatureReport, kReportKinds };

struct GlobalState {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

struct DescriptorItem {
    uint8_t type = 0;
    uint8_t tag = 0;
    uint8_t size = 0;  // data bytes
    uint32_t data = 0;
    bool longItem = false;
};

// Reads the item at `at` and moves past it; false when the descriptor ends
// inside it. Long items are skipped whole (no device defines any).
bool NextItem(const uint8_t* bytes, size_t size, size_t& at, DescriptorItem& item) {
    const uint8_t prefix = bytes[at];
    if (prefix == kLongItemPrefix) {
        if (size - at < 3) return false;
        const size_t length = bytes[at + 1];
        if (size - at - 3 < length) return false;
        item = DescriptorItem{};
        item.longItem = true;
        at += 3 + length;
        return true;
    }
    static constexpr std::array<uint8_t, 4> kDataBytes = {0, 1, 2, 4};
    item.size = kDataBytes[prefix & 0x3];
    item.type = static_cast<uint8_t>((prefix >> 2) & 0x3);
    item.tag = static_cast<uint8_t>(prefix >> 4);
    if (size - at - 1 < item.size) return false;
    item.data = 0;
    for (uint8_t i = 0; i < item.size; ++i) item.data |= static_cast<uint32_t>(bytes[at + 1 + i]) << (8 * i);
    at += 1 + item.size;
    return true;
}

class Parser {
public:
    bool Take(const DescriptorItem& item, std::string& problem);
    bool Finish(ReportDescriptorSummary& summary, std::string& problem) const;

private:
    bool Main(const DescriptorItem& item, std::string& problem);
    bool Global(const DescriptorItem& item, std::string& problem);
    void AddReportBits(ReportKind kind);

    GlobalState global_;
    std::vector<GlobalState> pushed_;
    std::optional<uint32_t> firstUsage_;  // local, until the next main item
    int depth_ = 0;
    bool haveTopLevel_ = false;
    bool numbered_ = false;
    HidCaps caps_;
    // Bits of each report, by kind and report id.
    std::array<std::map<uint32_t, uint64_t>, kReportKinds> bits_;
};

bool Parser::Take(const DescriptorItem& item, std::string& problem) {
    if (item.longItem) return true;
    switch (item.type) {
        case kMain:
            return Main(item, problem);
        case kGlobal:
            return Global(item, problem);
        case kLocal:
            // A four-byte usage carries its own page in the upper half.
            if (item.tag == kUsage && !firstUsage_) firstUsage_ = item.size == 4 ? item.data : item.data & 0xFFFF;
            return true;
        default:
            problem = "an item of the reserved type";
            return false;
    }
}

bool Parser::Main(const DescriptorItem& item, std::string& problem) {
    switch (item.tag) {
        case kInput:
            AddReportBits(kInputReport);
            break;
        case kOutput:
            AddReportBits(kOutputReport);
            break;
        case kFeature:
            AddReportBits(kFeatureReport);
            break;
        case kCollection:
            if (depth_ == 0 && !haveTopLevel_) {
                const uint32_t usage = firstUsage_.value_or(0);
                caps_.usagePage = static_cast<uint16_t>(usage > 0xFFFF ? usage >> 16 : global_.usagePage);
                caps_.usage = static_cast<uint16_t>(usage & 0xFFFF);
                haveTopLevel_ = true;
            }
            ++depth_;
            break;
        case kEndCollection:
            if (depth_ == 0) {
                problem = "an end of collection without its collection";
                return false;
            }
            --depth_;
            break;
        default:
            break;
    }
    firstUsage_.reset();
    return true;
}

bool Parser::Global(const DescriptorItem& item, std::string& problem) {
    switch (item.tag) {
        case kUsagePage:
            global_.usagePage = item.data;
            break;
        case kReportSize:
            global_.reportSize = item.data;
            break;
        case kReportCount:
            global_.reportCount = item.data;
            break;
        case kReportId:
            if (item.data == 0 || item.data > 0xFF) {
                problem = "report id " + std::to_string(item.data) + " (ids are 1 to 255)";
                return false;
            }
            global_.reportId = item.data;
            numbered_ = true;
            break;
        case kPush:
            if (pushed_.size() == kMaxPushDepth) {
                problem = "global states pushed deeper than " + std::to_string(kMaxPushDepth);
                return false;
            }
            pushed_.push_back(global_);
            break;
        case kPop:
            if (pushed_.empty()) {
                problem = "a pop without a push";
                return false;
            }
            global_ = pushed_.back();
            pushed_.pop_back();
            break;
        default:
            break;
    }
    return true;
}

void Parser::AddReportBits(ReportKind kind) {
    bits_[kind][global_.reportId] += static_cast<uint64_t>(global_.reportSize) * global_.reportCount;
}

// The longest report of a kind in whole bytes, with its id byte; 0 when the
// descriptor has none of that kind. Lengths past the port's 16 bits are cut.
uint16_t LongestReport(const std::map<uint32_t, uint64_t>& reports) {
    uint64_t longest = 0;
    for (const auto& [id, bits] : reports) longest = std::max(longest, (bits + 7) / 8 + 1);
    return static_cast<uint16_t>(std::min<uint64_t>(longest, 0xFFFF));
}

bool Parser::Finish(ReportDescriptorSummary& summary, std::string& problem) const {
    if (!haveTopLevel_) {
        problem = "no collection";
        return false;
    }
    if (depth_ != 0) {
        problem = std::to_string(depth_) + " collection(s) left open";
        return false;
    }
    summary.caps = caps_;
    summary.caps.inputReportByteLength = LongestReport(bits_[kInputReport]);
    summary.caps.outputReportByteLength = LongestReport(bits_[kOutputReport]);
    summary.caps.featureReportByteLength = LongestReport(bits_[kFeatureReport]);
    summary.numberedReports = numbered_;
    return true;
}

}  // namespace

std::optional<ReportDescriptorSummary> ParseReportDescriptor(const uint8_t* bytes, size_t size, std::string& problem) {
    Parser parser;
    for (size_t at = 0; at < size;) {
        const size_t itemStart = at;
        DescriptorItem item;
        if (!NextItem(bytes, size, at, item)) {
            problem = "cut short inside the item at byte " + std::to_string(itemStart);
            return std::nullopt;
        }
        if (!parser.Take(item, problem)) {
            problem += " at byte " + std::to_string(itemStart);
            return std::nullopt;
        }
    }
    ReportDescriptorSummary summary;
    if (!parser.Finish(summary, problem)) return std::nullopt;
    return summary;
}

}  // namespace platform::linuxos
