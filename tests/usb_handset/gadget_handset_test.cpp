// The gadget handset on socket pairs in place of the kernel's report nodes:
// what the host writes becomes transcript lines, key reports go out as
// written, the reader follows the command node across plugs and failures,
// and the handset announces itself after CMD_INIT when auto-start is on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handset_fixture.h"
#include "support/host_reports.h"

namespace usbhandset_test {
namespace {

using GadgetHandsetTest = HandsetFixture;
using hostreports::Command;

std::string Hex(const hostreports::Page& page) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t byte : page) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

TEST_F(GadgetHandsetTest, CommandReportsBecomeHandsetCommandLines) {
    Start();
    const hostreports::Report junk(33, 0x55);
    HostWrites(Command(15));
    HostWrites(junk);  // no line
    HostWrites(Command(16, 17, 34, 255));
    HostWrites(Command(7, 1, 2, 3));
    HostWrites(Command(4));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_DEVICE_START"));
    EXPECT_EQ(Texts("handset-cmd"), (std::vector<std::string>{"CMD_INIT 0 0 0", "CMD_CONTRAST 17 34 255",
                                                              "0x7 1 2 3", "CMD_DEVICE_START 0 0 0"}));
    EXPECT_EQ(transcript_.Lines().front(), "1000 handset-cmd CMD_INIT 0 0 0") << "the handset's clock stamps the lines";
}

TEST_F(GadgetHandsetTest, TenReportsMakeOneScreenLine) {
    Start();
    const auto upper = hostreports::Pattern(1), lower = hostreports::Pattern(100);
    HostWritesAll(hostreports::LineReports(2, upper, lower));
    HostWrites(Command(3));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_STATUS_IDLE"));
    EXPECT_EQ(Texts("handset-screen"), std::vector<std::string>{"2 " + Hex(upper) + " " + Hex(lower)});
}

TEST_F(GadgetHandsetTest, KeyReportsGoOutAsWrittenAndAreTranscribed) {
    Start();
    struct Case {
        std::vector<uint8_t> report;  // empty: a press of `code`
        uint8_t code;
        Bytes expected;
        std::string line;
    };
    const Case cases[] = {
        {{}, 17, KeyReport(17), "press 17"},
        {{}, 0, KeyReport(0), "press 0"},
        {{3, 1, 2}, 0, {3, 1, 2}, "report 030102"},
        {Bytes(12, 0xA5), 0, Bytes(12, 0xA5), "report a5a5a5a5a5a5a5a5a5a5a5a5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        ASSERT_TRUE(c.report.empty() ? handset_->Press(c.code, error) : handset_->SendReport(c.report, error)) << error;
        EXPECT_EQ(gadget_.ReadKey(), c.expected);
        EXPECT_EQ(Texts("gadget").back(), c.line);
    }
}

TEST_F(GadgetHandsetTest, PlugAndUnplugGoThroughTheGadgetIntoTheTranscript) {
    Start();
    std::string error;
    ASSERT_TRUE(handset_->Plug(error)) << error;
    ASSERT_TRUE(handset_->Unplug(error)) << error;
    gadget_.SetBindError("the controller is busy");
    EXPECT_FALSE(handset_->Plug(error));
    EXPECT_EQ(error, "the controller is busy");
    EXPECT_EQ(gadget_.BindCalls(), (std::vector<std::string>{"plug", "unplug", "plug"}));
    EXPECT_EQ(Texts("gadget"), (std::vector<std::string>{"plug", "unplug"})) << "a failed plug is no plug";
}

// Each plug and unplug makes the reader open the node anew (the kernel made
// a new one), and a node whose reads fail is dropped and opened again.
TEST_F(GadgetHandsetTest, ReaderFollowsTheCommandNode) {
    Start();
    HostWrites(Command(15));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_INIT"));
    std::string error;
    ASSERT_TRUE(handset_->Unplug(error));
    ASSERT_TRUE(gadget_.AwaitCommandOpens(2));
    ASSERT_TRUE(handset_->Plug(error));
    ASSERT_TRUE(gadget_.AwaitCommandOpens(3));
    HostWrites(Command(5));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_RING"));
    gadget_.BreakCommandNode();
    ASSERT_TRUE(gadget_.AwaitCommandOpens(4));
    HostWrites(Command(6));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_RING_STOP"));
}

// A screen line cut by a plug does not run into the next one.
TEST_F(GadgetHandsetTest, PlugForgetsTheScreenLineInProgress) {
    Start();
    const auto blank = hostreports::Page{};
    const auto line = hostreports::LineReports(1, blank, blank);
    HostWritesAll(std::vector<hostreports::Report>(line.begin(), line.begin() + 5));
    // A command between the pages leaves the line waiting for its lower
    // page; its line shows that the upper page was read.
    HostWrites(Command(3));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_STATUS_IDLE"));
    std::string error;
    ASSERT_TRUE(handset_->Plug(error));
    ASSERT_TRUE(gadget_.AwaitCommandOpens(2));
    HostWritesAll(std::vector<hostreports::Report>(line.begin() + 5, line.end()));
    HostWrites(Command(4));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_DEVICE_START"));
    EXPECT_TRUE(Texts("handset-screen").empty());
}

// A host that takes no key reports fails the write within the limit; once
// it reads again, the next report goes out.
TEST_F(GadgetHandsetTest, KeyReportTheHostDoesNotTakeFails) {
    Start(false, 200);
    ASSERT_GT(gadget_.FillKeyNode(), 0);
    std::string error;
    EXPECT_FALSE(handset_->Press(5, error));
    EXPECT_EQ(error, "the host took no report within 200 ms");
    EXPECT_TRUE(Texts("gadget").empty());
    gadget_.DrainKeyNode();
    ASSERT_TRUE(handset_->Press(6, error)) << error;
    EXPECT_EQ(gadget_.ReadKey(), KeyReport(6));
}

TEST_F(GadgetHandsetTest, MissingKeyNodeFailsWithTheReason) {
    Start();
    gadget_.SetKeyNodeMissing(true);
    std::string error;
    EXPECT_FALSE(handset_->Press(1, error));
    EXPECT_EQ(error, "no key node here");
    EXPECT_FALSE(handset_->SendReport({3, 1}, error));
    EXPECT_EQ(error, "no key node here");
}

// The clock is the test's: the announcement is due 300 ms after CMD_INIT by
// it, and again 4000 ms after each one. A command read after the clock moved
// shows that the handset has looked at the clock since.
TEST_F(GadgetHandsetTest, AnnouncesAfterInitUntilDeviceStart) {
    Start(true);
    HostWrites(Command(15));
    HostWrites(Command(12));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_LIGHT_ON"));
    EXPECT_TRUE(gadget_.KeyQuiet()) << "announced before its time";

    for (const uint64_t at : {1300u, 5300u}) {
        SCOPED_TRACE(at);
        now_ = at;
        EXPECT_EQ(gadget_.ReadKey(), KeyReport(240));
        EXPECT_EQ(gadget_.ReadKey(), KeyReport(0));
    }
    HostWrites(Command(4));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_DEVICE_START"));
    now_ = 60000;
    HostWrites(Command(13));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_LIGHT_OFF"));
    EXPECT_TRUE(gadget_.KeyQuiet()) << "announced after CMD_DEVICE_START";
    EXPECT_EQ(Texts("gadget"), (std::vector<std::string>{"press 240", "press 0", "press 240", "press 0"}));

    HostWrites(Command(15));  // a later CMD_INIT starts them again
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_INIT", 2));
    now_ = 60300;
    EXPECT_EQ(gadget_.ReadKey(), KeyReport(240));
    EXPECT_EQ(gadget_.ReadKey(), KeyReport(0));
}

TEST_F(GadgetHandsetTest, AutoStartOffOrSwitchedOffDoesNotAnnounce) {
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off" : "never on");
        now_ = 1000;
        Start(switchedOff);
        HostWrites(Command(15));
        ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_INIT", switchedOff ? 2 : 1));
        if (switchedOff) handset_->SetAutoStart(false);
        now_ = 100000;
        HostWrites(Command(12));
        ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_LIGHT_ON", switchedOff ? 2 : 1));
        EXPECT_TRUE(gadget_.KeyQuiet());
        handset_.reset();
    }
}

}  // namespace
}  // namespace usbhandset_test
