#include "platform/linux/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::linuxos::ParseReportDescriptor;

using Bytes = std::vector<uint8_t>;

// The descriptors the USB rig's gadget handset offers, as its set-up script
// writes them ("descriptor functions/hid.NAME/report_desc XX XX ..."), so
// that the parser is tried on exactly what the rig's kernel will hand it.
Bytes GadgetDescriptor(const std::string& function) {
    std::ifstream script(std::string(CORVANE_SOURCE_DIR) + "/tests/usb/rig/make-gadget.sh");
    const std::string start = "descriptor functions/hid." + function + "/report_desc ";
    for (std::string line; std::getline(script, line);) {
        if (line.rfind(start, 0) != 0) continue;
        std::istringstream hex(line.substr(start.size()));
        Bytes bytes;
        for (std::string byte; hex >> byte;) bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
        return bytes;
    }
    return {};
}

struct Accepted {
    const char* name;
    Bytes bytes;
    uint16_t usagePage, usage, input, output, feature;
    bool numbered;
};

TEST(HidReportDescriptorTest, ReadsTopLevelUsageAndLongestReportOfEachKind) {
    const Accepted cases[] = {
        {"the gadget's key interface", GadgetDescriptor("key"), 0xFF00, 0xA5, 9, 0, 0, true},
        {"the gadget's command interface", GadgetDescriptor("command"), 0xFF00, 0x01, 0, 33, 0, false},
        // Two numbered inputs (3 and 5 bytes) and a feature: the longest
        // input counts, with its id byte.
        {"several report ids",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x85, 0x01, 0x95, 0x03, 0x81, 0x02, 0x85, 0x02, 0x95,
          0x05, 0x81, 0x02, 0x95, 0x02, 0xB1, 0x02, 0xC0},
         0xFF00, 0x01, 6, 0, 3, true},
        // Bits add up across items and round up to whole bytes.
        {"bit fields",
         {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75, 0x01, 0x95, 0x05, 0x81, 0x02, 0x75, 0x03, 0x95, 0x01, 0x81, 0x03,
          0x75, 0x01, 0x95, 0x03, 0x91, 0x02, 0xC0},
         0x0001, 0x06, 2, 2, 0, false},
        // A four-byte usage names its own page; nested collections and a
        // pushed and popped report size change nothing at the top.
        {"extended usage, nesting, push and pop",
         {0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01, 0x75, 0x08, 0xA4, 0x75, 0x10, 0xB4, 0xA1, 0x02, 0x95, 0x04, 0x81,
          0x02, 0xC0, 0xC0},
         0x000C, 0x01, 5, 0, 0, false},
        // A long item is skipped whole.
        {"a long item", {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0xFE, 0x02, 0x10, 0xAA, 0xBB, 0xC0}, 0xFF00, 0x01, 0, 0,
         0, false},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        std::string problem;
        const auto summary = ParseReportDescriptor(c.bytes.data(), c.bytes.size(), problem);
        ASSERT_TRUE(summary) << problem;
        EXPECT_EQ(summary->caps.usagePage, c.usagePage);
        EXPECT_EQ(summary->caps.usage, c.usage);
        EXPECT_EQ(summary->caps.inputReportByteLength, c.input);
        EXPECT_EQ(summary->caps.outputReportByteLength, c.output);
        EXPECT_EQ(summary->caps.featureReportByteLength, c.feature);
        EXPECT_EQ(summary->numberedReports, c.numbered);
    }
}

struct Refused {
    const char* name;
    Bytes bytes;
    const char* problem;
};

TEST(HidReportDescriptorTest, RefusesMalformedDescriptorsSayingWhy) {
    Bytes key = GadgetDescriptor("key");
    ASSERT_GT(key.size(), 4u);
    const Refused cases[] = {
        {"empty", {}, "no collection"},
        {"cut inside an item's data", Bytes(key.begin(), key.begin() + 2), "cut short inside the item at byte 0"},
        {"cut whole items short", Bytes(key.begin(), key.end() - 1), "1 collection(s) left open"},
        {"end without collection", {0x09, 0x01, 0xC0}, "an end of collection without its collection at byte 2"},
        {"reserved item type", {0x0C}, "an item of the reserved type at byte 0"},
        {"report id 0", {0x09, 0x01, 0xA1, 0x01, 0x85, 0x00, 0xC0}, "report id 0"},
        {"pop without push", {0xB4}, "a pop without a push"},
        {"long item cut", {0xFE, 0x05, 0x10, 0x00}, "cut short"},
        {"four-byte item cut", {0x0B, 0x01, 0x00}, "cut short"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(ParseReportDescriptor(c.bytes.data(), c.bytes.size(), problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(HidReportDescriptorTest, PushesBeyondAnyDeviceAreRefusedNotStored) {
    Bytes pushes(100000, 0xA4);
    std::string problem;
    EXPECT_FALSE(ParseReportDescriptor(pushes.data(), pushes.size(), problem));
    EXPECT_NE(problem.find("pushed deeper"), std::string::npos) << problem;
}

}  // namespace
