// The gadget handset's transcript: which lines an await or expect-none
// counts, lines written out the moment they are added, and awaits for lines
// still to come.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "usb_handset/handset_transcript.h"

namespace {

using usbhandset::HandsetTranscript;
using usbhandset::LineMatch;

TEST(LineMatch, MatchesTheChannelAndLeadingWholeWords) {
    struct Case {
        LineMatch match;
        std::string line;
        bool matches;
    };
    const Case cases[] = {
        {{"handset-cmd", "CMD_RING"}, "5 handset-cmd CMD_RING 4 0 0", true},
        {{"handset-cmd", "CMD_RING"}, "5 handset-cmd CMD_RING_STOP 0 0 0", false},
        {{"handset-cmd", "CMD_RING 4"}, "5 handset-cmd CMD_RING 4 0 0", true},
        {{"handset-cmd", "CMD_RING 4"}, "5 handset-cmd CMD_RING 40 0 0", false},
        {{"handset-cmd", "CMD_INIT 0 0 0"}, "5 handset-cmd CMD_INIT 0 0 0", true},
        {{"handset-cmd", ""}, "5 handset-cmd CMD_INIT 0 0 0", true},
        {{"handset", ""}, "5 handset-cmd CMD_INIT 0 0 0", false},
        {{"handset-cmd", "CMD_INIT"}, "5 gadget handset-cmd CMD_INIT", false},
        {{"gadget", "press 24"}, "7 gadget press 240", false},
        {{"gadget", "press 240"}, "7 gadget press 240", true},
        {{"gadget", ""}, "7 gadget", true},
        {{"gadget", "plug"}, "7 gadget", false},
        {{"gadget", "plug"}, "7 gadgets plug", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match.Describe() + " | " + c.line);
        EXPECT_EQ(c.match.MatchesLine(c.line), c.matches);
    }
}

TEST(HandsetTranscript, LinesGoToEveryOutputAsTheyAreAdded) {
    std::atomic<uint64_t> now{0};
    HandsetTranscript transcript([&] { return now.load(); });
    std::ostringstream file, echo;
    transcript.AddOutput(file);
    transcript.AddOutput(echo);
    now = 12;
    transcript.Add("gadget", "plug");
    EXPECT_EQ(file.str(), "12 gadget plug\n");
    now = 345;
    transcript.Add("handset-cmd", "CMD_INIT 0 0 0");
    EXPECT_EQ(file.str(), "12 gadget plug\n345 handset-cmd CMD_INIT 0 0 0\n");
    EXPECT_EQ(echo.str(), file.str());
}

TEST(HandsetTranscript, CountsAndFindsMatchingLines) {
    HandsetTranscript transcript([] { return uint64_t{7}; });
    transcript.Add("handset-cmd", "CMD_INIT 0 0 0");
    transcript.Add("handset-cmd", "CMD_DEVICE_START 0 0 0");
    transcript.Add("handset-cmd", "CMD_INIT 0 0 0");
    const LineMatch init{"handset-cmd", "CMD_INIT"};
    EXPECT_EQ(transcript.Count(init), 2u);
    EXPECT_EQ(transcript.FirstMatch({"handset-cmd", "CMD_DEVICE_START"}), "7 handset-cmd CMD_DEVICE_START 0 0 0");
    EXPECT_FALSE(transcript.FirstMatch({"gadget", ""}).has_value());
}

TEST(HandsetTranscript, AwaitSeesLinesAddedLaterAndGivesUpAtTheLimit) {
    HandsetTranscript transcript([] { return uint64_t{0}; });
    std::thread adder([&] {
        transcript.Add("handset-cmd", "CMD_INIT 0 0 0");
        transcript.Add("handset-cmd", "CMD_INIT 0 0 0");
    });
    EXPECT_TRUE(transcript.Await({"handset-cmd", "CMD_INIT"}, 2, 10000));
    adder.join();
    EXPECT_FALSE(transcript.Await({"handset-cmd", "CMD_INIT"}, 3, 50));
}

}  // namespace
