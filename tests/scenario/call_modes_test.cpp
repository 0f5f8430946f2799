// The ringing and talking modes: the handset's keys during calls, and the
// handset commands of the typical call.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/settings.h"
#include "modes/mode_machine.h"
#include "modes/screen_list.h"
#include "skype/skype_monitor.h"
#include "support/program_fixture.h"
#include "support/found_call.h"

namespace {

class CallModesTest : public testing_support::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        World().Skype().Start();
        StartWithStartedHandset();
    }
    // Hardware codes of the default key map.
    static constexpr uint8_t kHookUp = 1, kHookDown = 16, kHotKey1 = 18, kHotKey2 = 19, kUp = 6, kDown = 11,
                             kDigit5 = 8, kDigit0 = 10;
    std::vector<std::string> SkypeCommandsDuring(const std::function<void()>& action) {
        const size_t before = World().Skype().Commands().size();
        action();
        auto all = World().Skype().Commands();
        std::vector<std::string> out;
        for (size_t i = before; i < all.size(); ++i) {
            if (all[i] != "PING" && all[i].rfind("GET ", 0) != 0) out.push_back(all[i]);
        }
        return out;
    }
};

TEST_F(CallModesTest, TypicalCallFromRingToHangUp) {
    World().Skype().CallIn("7", "alice", "Alice");
    World().Advance(2000);
    EXPECT_GE(CountOf("handset-cmd", "CMD_RING 4 0 0"), 2) << "the ring repeats every second";
    EXPECT_EQ(CountOf("handset-cmd", "CMD_STATUS_ALERT 0 0 0"), 1);
    // The answer, then Skype's confirmation brings its window forward.
    EXPECT_EQ(SkypeCommandsDuring([&] { PressAndRelease(kHookUp); }),
              (std::vector<std::string>{"SET CALL 7 STATUS INPROGRESS", "SET WINDOWSTATE NORMAL"}));
    EXPECT_EQ(Channel("mode").back(), "3 MODE_TALKING");
    const auto cmds = Channel("handset-cmd");
    const std::vector<std::string> tail(cmds.end() - 3, cmds.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"CMD_STATUS_IDLE 0 0 0", "CMD_RING_STOP 0 0 0", "CMD_STATUS_TALK 0 0 0"}));
    Handset().Press(kHookDown);
    World().Advance(100);
    Handset().Release();
    World().Advance(499);
    EXPECT_EQ(Channel("mode").back(), "3 MODE_TALKING") << "the key tone's 500 ms first";
    World().Advance(100);
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");
    // The end of the call also brings Skype's contacts forward.
    const auto commands = World().Skype().Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(commands.end() - 2, commands.end()),
              (std::vector<std::string>{"SET CALL 7 STATUS FINISHED", "SET WINDOWSTATE NORMAL"}));
}

// Answering the later of two calls refuses the earlier one only while it
// still rings: one in progress or on hold is kept (Skype holds it).
TEST_F(CallModesTest, AnsweringTheLaterCallRefusesTheEarlierOneOnlyWhileItRings) {
    struct Case {
        const char* earlier;  // what became of the earlier call
        std::vector<uint8_t> keys;
        bool refused;
    };
    const Case cases[] = {{"RINGING", {}, true},
                          {"INPROGRESS", {kHookUp}, false},
                          {"ONHOLD", {kHookUp, kHotKey1}, false}};
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        const std::string earlier = std::to_string(++n), later = std::to_string(++n);
        World().Skype().CallIn(earlier, "alice", "");
        World().Advance(500);
        for (uint8_t key : c.keys) PressAndRelease(key);
        ASSERT_STREQ(FoundCall(skype::g_SkypeMonitor.m_CurrCallList, earlier).m_szStatus, c.earlier);
        World().Skype().CallIn(later, "bob", "");
        World().Advance(500);
        ASSERT_EQ(Channel("mode").back(), "2 MODE_RINGING");
        const auto sent = SkypeCommandsDuring([&] {
            PressAndRelease(kHookUp);
            World().Advance(500);
        });
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "SET CALL " + later + " STATUS INPROGRESS");
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "SET CALL " + earlier + " STATUS FINISHED"), c.refused ? 1 : 0);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "SET CALL " + later + " STATUS FINISHED"), 0);
        EXPECT_EQ(skype::g_SkypeMonitor.m_CurrCallList.HasCall(earlier), !c.refused);
        EXPECT_EQ(Channel("mode").back(), "3 MODE_TALKING");
        for (const std::string& id : {later, earlier}) {
            World().Skype().EndCall(id, "FINISHED");
            World().Advance(500);
        }
        ASSERT_EQ(Channel("mode").back(), "0 MODE_MAIN");
    }
}

TEST_F(CallModesTest, RefusingOneOfTwoRingingCallsLeavesTheOtherRinging) {
    World().Skype().CallIn("7", "alice", "");
    World().Skype().CallIn("8", "bob", "");
    World().Advance(500);
    const auto sent = SkypeCommandsDuring([&] {
        PressAndRelease(kHotKey1);
        World().Advance(500);
    });
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SET CALL 8 STATUS FINISHED"), sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SET CALL 7 STATUS INPROGRESS"), 0)
        << "the other caller must not be put through unasked";
    EXPECT_EQ(Channel("mode").back(), "2 MODE_RINGING");
    EXPECT_STREQ(FoundCall(skype::g_SkypeMonitor.m_CurrCallList, "7").m_szStatus, "RINGING");
    const int rings = CountOf("handset-cmd", "CMD_RING 4 0 0");
    World().Advance(1000);
    EXPECT_GT(CountOf("handset-cmd", "CMD_RING 4 0 0"), rings) << "the remaining call still rings";
}

TEST_F(CallModesTest, HotKeyHoldsAndResumesASingleCall) {
    World().Skype().CallIn("7", "alice", "");
    World().Advance(500);
    PressAndRelease(kHookUp);
    EXPECT_EQ(SkypeCommandsDuring([&] { PressAndRelease(kHotKey1); }),
              std::vector<std::string>{"SET CALL 7 STATUS ONHOLD"});
    EXPECT_EQ(SkypeCommandsDuring([&] { PressAndRelease(kHotKey1); }),
              (std::vector<std::string>{"SET CALL 7 STATUS INPROGRESS", "SET WINDOWSTATE NORMAL"}));
}

TEST_F(CallModesTest, DigitsSendDtmfButALongZeroSendsNothing) {
    World().Skype().CallIn("7", "alice", "");
    World().Advance(500);
    PressAndRelease(kHookUp);
    EXPECT_EQ(SkypeCommandsDuring([&] { PressAndRelease(kDigit5); }), std::vector<std::string>{"SET CALL 7 DTMF 5"});
    EXPECT_TRUE(SkypeCommandsDuring([&] { PressAndRelease(kDigit0, 1500); }).empty());
}

// Up and down by two of sixteen steps, within 0 ... 16; a step's value is
// rounded to the nearest of 0 ... 31, and the talking mode keeps it for the
// end of the call.
TEST_F(CallModesTest, VolumeStepsMoveTwoOfSixteenAndRoundToTheNearestValue) {
    struct Case {
        int from;
        uint8_t key;
        int to;
    };
    const Case cases[] = {
        {25, kUp, 29},    // step 13 to 15
        {29, kUp, 31},    // to 16, the top
        {31, kUp, 31},    // stays at the top
        {25, kDown, 21},  // step 13 to 11
        {30, kDown, 27},  // step 16 (not 15) to 14
        {10, kDown, 6},   // step 5 to 3: 93/16 rounds up
        {0, kUp, 4},      // step 0 to 2: 62/16 rounds up
        {2, kDown, 0},    // step 1 stops at 0
    };
    World().Skype().CallIn("7", "alice", "");
    World().Advance(500);
    PressAndRelease(kHookUp);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.key == kUp ? " up" : " down"));
        common::g_Settings.VAL_AUDIO_OUT_VOLUME = c.from;
        PressAndRelease(c.key);
        EXPECT_EQ(common::g_Settings.VAL_AUDIO_OUT_VOLUME, c.to);
        EXPECT_EQ(skype::g_SkypeMonitor.m_nSavedVolume, c.to);
        EXPECT_EQ(Channel("fader").back(), "out " + std::to_string(c.to) + " 4");
    }
}

TEST_F(CallModesTest, OutgoingCallIsCancelledByHotKey2) {
    World().Skype().CallOut("9", "carol");
    World().Advance(500);
    EXPECT_TRUE(SkypeCommandsDuring([&] { PressAndRelease(kHotKey1); }).empty()) << "only call, not incoming";
    EXPECT_EQ(SkypeCommandsDuring([&] { PressAndRelease(kHotKey2); World().Advance(500); }),
              (std::vector<std::string>{"SET CALL 9 STATUS FINISHED", "SET WINDOWSTATE NORMAL"}))
        << "the cancel, then Skype's contacts brought forward when the call ends";
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");
}

TEST_F(CallModesTest, RingWithoutDisplayStillRings) {
    common::g_Settings.VAL_ENABLE_LCM = 0;
    World().Skype().CallIn("7", "alice", "");
    World().Advance(3000);
    EXPECT_GE(CountOf("handset-cmd", "CMD_RING 4 0 0"), 3);
}

TEST_F(CallModesTest, ACallStopsTheVoicemailBeingPlayed) {
    // The voicemail screen left its entry selected and playing.
    World().Settle();
    modes::g_ScreenList.Clear();
    modes::g_ScreenList.AddRow("alice", "21");
    modes::g_ScreenList.AddRow("bob", "22");
    modes::g_ScreenList.MoveDown();
    modes::g_ModeState.m_bVoicemailPlaying = 1;
    const auto sent = SkypeCommandsDuring([&] {
        World().Skype().CallIn("7", "carol", "");
        World().Advance(100);
    });
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ALTER VOICEMAIL 22 STOPPLAYBACK "), 1)
        << "the selected entry, with its trailing blank";
    EXPECT_EQ(CountOf("handset-cmd", "CMD_STATUS_ALERT 0 0 0"), 1);
}

TEST_F(CallModesTest, SimulatedSkypeHoldsTheTalkingCallWhenAnotherIsTakenUp) {
    World().Skype().CallIn("7", "alice", "");
    World().Advance(500);
    PressAndRelease(kHookUp);
    World().Skype().CallIn("8", "bob", "");
    World().Advance(500);
    PressAndRelease(kHookUp);
    World().Advance(500);
    EXPECT_STREQ(FoundCall(skype::g_SkypeMonitor.m_CurrCallList, "7").m_szStatus, "ONHOLD");
    EXPECT_STREQ(FoundCall(skype::g_SkypeMonitor.m_CurrCallList, "8").m_szStatus, "INPROGRESS");
}

}  // namespace
