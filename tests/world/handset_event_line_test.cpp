// How handset events read in a transcript: the format the simulator and the
// gadget handset share, so that their transcripts compare line for line.

#include <gtest/gtest.h>

#include <string>

#include "world/handset_event_line.h"

namespace {

using world::HandsetCommand;
using world::HandsetEvent;
using world::HandsetScreenLine;
using world::HandsetUnrecognised;

std::string Repeated(const std::string& twoDigits, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += twoDigits;
    return out;
}

HandsetScreenLine Line(int number, uint8_t firstUpper, uint8_t restUpper) {
    HandsetScreenLine line;
    line.line = number;
    line.upper.fill(restUpper);
    line.upper[0] = firstUpper;
    return line;
}

TEST(HandsetEventLine, CommandsAndScreenLinesHaveTheirChannelAndText) {
    struct Case {
        HandsetEvent event;
        std::string channel, text;
    };
    const Case cases[] = {
        {HandsetCommand{16, "CMD_CONTRAST", 17, 34, 255}, "handset-cmd", "CMD_CONTRAST 17 34 255"},
        {HandsetCommand{7, "0x7", 0, 0, 0}, "handset-cmd", "0x7 0 0 0"},
        {Line(2, 0x0F, 0xA0), "handset-screen", "2 0f" + Repeated("a0", 127) + " " + Repeated("00", 128)},
        {Line(0, 0, 0), "handset-screen", "0 " + Repeated("00", 128) + " " + Repeated("00", 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const auto line = world::TranscriptLineOf(c.event);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->channel, c.channel);
        EXPECT_EQ(line->text, c.text);
    }
}

TEST(HandsetEventLine, UnrecognisedReportsMakeNoLine) {
    EXPECT_FALSE(world::TranscriptLineOf(HandsetUnrecognised{{1, 2, 3}}).has_value());
}

}  // namespace
