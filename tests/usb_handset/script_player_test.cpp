// Playing gadget handset scripts: awaits on lines still to come and their
// limit, expect-none, key presses with their hold, and a failing step that
// ends the script.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "handset_fixture.h"
#include "main/sim/default_key_code.h"
#include "support/host_reports.h"
#include "usb_handset/handset_script.h"
#include "usb_handset/script_player.h"

namespace usbhandset_test {
namespace {

using hostreports::Command;

class ScriptPlayerTest : public HandsetFixture {
protected:
    // Plays the script with the wait limit; the sleeps it asks for are only
    // recorded.
    bool Play(const std::string& script, uint64_t waitLimitMs, std::string& failure) {
        std::vector<usbhandset::ScriptStep> steps;
        if (!usbhandset::ParseSteps(script, steps, failure)) return false;
        usbhandset::ScriptPlayer player(*handset_, transcript_,
                                        {waitLimitMs, [this](uint64_t ms) { sleeps_.push_back(ms); }});
        return player.Play(steps, failure);
    }

    std::vector<uint64_t> sleeps_;
};

TEST_F(ScriptPlayerTest, AwaitsEndWhenTheLinesCome) {
    Start();
    bool played = false;
    std::string failure;
    std::thread player([&] {
        played = Play("await handset-cmd CMD_RING\nawait handset-cmd CMD_INIT count 2\nawait-screen 2 blank\n",
                      kBoundMs, failure);
    });
    HostWrites(Command(15));
    HostWrites(Command(6));  // CMD_RING_STOP is not CMD_RING
    HostWrites(Command(5, 4));
    HostWrites(Command(15));
    HostWritesAll(hostreports::LineReports(2, {}, {}));
    player.join();
    EXPECT_TRUE(played) << failure;
}

// await-new counts only what comes after it begins: a CMD_INIT of before
// does not end it (the lines that come later are counted by the same wait
// as await's, tested above).
TEST_F(ScriptPlayerTest, AwaitNewDoesNotCountEarlierLines) {
    Start();
    HostWrites(Command(15));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_INIT"));
    std::string failure;
    EXPECT_FALSE(Play("await-new handset-cmd CMD_INIT\n", 100, failure));
    EXPECT_NE(failure.find("not within 100 ms (0 so far)"), std::string::npos) << failure;
    EXPECT_TRUE(Play("await handset-cmd CMD_INIT\n", 100, failure)) << failure;
}

TEST_F(ScriptPlayerTest, AwaitFailsAtTheLimitWhenTheLinesNeverCome) {
    Start();
    HostWrites(Command(15));
    HostWrites(Command(6));
    HostWritesAll(hostreports::LineReports(1, hostreports::Pattern(3), {}));
    HostWritesAll(hostreports::LineReports(2, {}, {}));
    ASSERT_TRUE(AwaitLines("handset-screen", "2"));
    struct Case {
        std::string script, failure;
    };
    const Case cases[] = {
        {"await handset-cmd CMD_RING", "line 1: await handset-cmd CMD_RING: not within 200 ms"},
        {"\n\nawait handset-cmd CMD_INIT count 2",
         "line 3: await handset-cmd CMD_INIT count 2: not within 200 ms (1 so far)"},
        {"await-screen 1 blank", "line 1: await-screen 1 blank: not within 200 ms"},
        {"await gadget", "line 1: await gadget: not within 200 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string failure;
        EXPECT_FALSE(Play(c.script, 200, failure));
        EXPECT_EQ(failure, c.failure);
    }
}

TEST_F(ScriptPlayerTest, ExpectNoneFailsOnAnyMatchSoFar) {
    Start();
    HostWrites(Command(4));
    HostWrites(Command(4));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_DEVICE_START", 2));
    std::string failure;
    EXPECT_TRUE(Play("expect-none handset-cmd CMD_INIT\nexpect-none handset-cmd CMD_DEVICE_STAR", 200, failure))
        << failure;
    EXPECT_FALSE(Play("expect-none handset-cmd CMD_DEVICE_START", 200, failure));
    EXPECT_EQ(failure,
              "line 1: expect-none handset-cmd CMD_DEVICE_START: 2 matching, the first: "
              "1000 handset-cmd CMD_DEVICE_START 0 0 0");
}

TEST_F(ScriptPlayerTest, KeysArePressedHeldAndReleased) {
    Start();
    const auto hookup = static_cast<uint8_t>(sim::DefaultCodeForKey("KEY_HOOKUP"));
    const auto five = static_cast<uint8_t>(sim::DefaultCodeForKey("KEY_5"));
    std::string failure;
    ASSERT_TRUE(Play("handset key KEY_HOOKUP 2500\nwait 40\nhandset key KEY_5\nhandset press 9\nhandset release\n"
                     "handset report 3 7",
                     200, failure))
        << failure;
    for (const Bytes& expected : {KeyReport(hookup), KeyReport(0), KeyReport(five), KeyReport(0), KeyReport(9),
                                  KeyReport(0), Bytes{3, 7}}) {
        EXPECT_EQ(gadget_.ReadKey(), expected);
    }
    EXPECT_EQ(sleeps_, (std::vector<uint64_t>{2500, 40, 100}));
    EXPECT_EQ(Texts("gadget"), (std::vector<std::string>{"press " + std::to_string(hookup), "press 0",
                                                         "press " + std::to_string(five), "press 0", "press 9",
                                                         "press 0", "report 0307"}));
}

// The other actor's record is read again after each pause: the lines that
// appear meanwhile count, and the limit is the wait limit's worth of pauses.
TEST_F(ScriptPlayerTest, AwaitLineWaitsForTheOtherActorsRecord) {
    Start();
    const std::string record = ::testing::TempDir() + "await-line-record.txt";
    std::ofstream(record, std::ios::trunc) << "PING\nMINIMIZE\n";
    std::string failure;
    usbhandset::ScriptPlayer player(*handset_, transcript_, {100, [&](uint64_t ms) {
                                        sleeps_.push_back(ms);
                                        if (sleeps_.size() == 2) std::ofstream(record, std::ios::app) << "MINIMIZE\n";
                                    }});
    std::vector<usbhandset::ScriptStep> steps;
    ASSERT_TRUE(usbhandset::ParseSteps("await-line " + record + " MINIMIZE 2\n", steps, failure)) << failure;
    EXPECT_TRUE(player.Play(steps, failure)) << failure;
    EXPECT_EQ(sleeps_.size(), 2u) << "read again after each pause until the second line came";

    sleeps_.clear();
    ASSERT_TRUE(usbhandset::ParseSteps("await-line " + record + " \"SET CALL\"\n", steps, failure)) << failure;
    EXPECT_FALSE(player.Play(steps, failure));
    EXPECT_NE(failure.find("not within 100 ms (0 so far)"), std::string::npos) << failure;
    EXPECT_EQ(sleeps_.size(), 5u) << "pauses of 20 ms up to the limit";
}

TEST_F(ScriptPlayerTest, AFailingStepEndsTheScript) {
    Start();
    gadget_.SetKeyNodeMissing(true);
    std::string failure;
    EXPECT_FALSE(Play("handset plug\nhandset key KEY_1\nhandset unplug\n", 200, failure));
    EXPECT_EQ(failure, "line 2: handset key KEY_1: no key node here");
    EXPECT_EQ(gadget_.BindCalls(), std::vector<std::string>{"plug"});
    EXPECT_TRUE(sleeps_.empty()) << "no hold after a press that failed";
}

TEST_F(ScriptPlayerTest, AutoStartIsSwitchedByTheScript) {
    Start();
    std::string failure;
    ASSERT_TRUE(Play("handset auto-start on", 200, failure)) << failure;
    HostWrites(Command(15));
    ASSERT_TRUE(AwaitLines("handset-cmd", "CMD_INIT"));
    now_ = 1300;
    EXPECT_EQ(gadget_.ReadKey(), KeyReport(240));
    EXPECT_EQ(gadget_.ReadKey(), KeyReport(0));
}

}  // namespace
}  // namespace usbhandset_test
