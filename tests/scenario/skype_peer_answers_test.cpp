// What the simulated Skype answers to the commands it is sent: the searches
// over its model, the profile and contact queries, and which texts count as
// a command at all (whole texts for fixed commands, word by word for those
// with a call, voicemail or user in them).

#include <gtest/gtest.h>

#include <string>

#include "skype/skype_monitor.h"
#include "support/program_fixture.h"

namespace {

class SkypePeerAnswersTest : public testing_support::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        World().Skype().Start();
        StartWithStartedHandset();
        World().Advance(500);
    }
    // Sends the command and lets the answer arrive.
    void Send(const std::string& command) {
        skype::SendMessageToSkype(command);
        World().Advance(100);
    }
    bool Received(const std::string& text) { return Logged("Received skype message: " + text); }
};

TEST_F(SkypePeerAnswersTest, SearchesListCallsAndVoicemailsApart) {
    Send("SEARCH CALLS");
    Send("SEARCH VOICEMAILS");
    EXPECT_TRUE(Received("CALLS"));
    EXPECT_TRUE(Received("VOICEMAILS"));
    World().Skype().CallIn("7", "alice", "Alice Liddell");
    World().Skype().AddVoicemail("9", "bob");
    World().Skype().CallIn("8", "chen", "");
    World().Advance(500);
    Send("SEARCH CALLS");
    Send("SEARCH VOICEMAILS");
    EXPECT_TRUE(Received("CALLS 7, 8"));
    EXPECT_TRUE(Received("VOICEMAILS 9"));
}

TEST_F(SkypePeerAnswersTest, FullNameOfTheUserComesFromTheProfileOfOthersFromTheContacts) {
    World().Skype().SetContact("alice", "ONLINE", "Alice Liddell");
    World().Advance(100);
    Send("GET USER echo123 FULLNAME");
    Send("GET USER alice FULLNAME");
    Send("GET USER nobody FULLNAME");
    EXPECT_TRUE(Received("USER echo123 FULLNAME Echo Sound Test"));
    EXPECT_TRUE(Received("USER alice FULLNAME Alice Liddell"));
    EXPECT_FALSE(Received("USER nobody FULLNAME"));
}

TEST_F(SkypePeerAnswersTest, FixedCommandsMustMatchWholeShapedOnesWordByWord) {
    World().Skype().CallIn("7", "alice", "Alice Liddell");
    World().Advance(500);
    Send("#111 PING");  // its PONG makes the program search for itself
    const int searches = CountOf("log", "Received skype message: CALLS 7");
    Send("SET MUTE  ON");     // two blanks: not the mute command
    Send("SEARCH CALLS ");    // a trailing blank: not the search
    EXPECT_TRUE(Received("#111 PONG"));
    EXPECT_FALSE(Received("MUTE ON"));
    EXPECT_FALSE(Received(" MUTE ON"));
    EXPECT_EQ(CountOf("log", "Received skype message: CALLS 7"), searches);
    Send("SEARCH CALLS");
    EXPECT_EQ(CountOf("log", "Received skype message: CALLS 7"), searches + 1);
    const std::string answer = "Received skype message: CALL 7 PARTNER_HANDLE alice";
    const int before = CountOf("log", answer);
    Send("GET CALL  7  PARTNER_HANDLE");  // blanks between words do not matter
    EXPECT_EQ(CountOf("log", answer), before + 1);
    Send("GET CALL 7 PARTNER_HANDLE NOW");  // one word too many
    EXPECT_EQ(CountOf("log", answer), before + 1);
}

}  // namespace
