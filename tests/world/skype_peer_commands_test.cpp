// The client's record of the commands it received: whole by default (the
// simulator's transcripts and tests read it), the newest few for a peer
// that serves a program for days.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace {

class SkypePeerCommandsTest : public testing_support::ProgramTest {
protected:
    // Attaches the program and rings a call, recording every command as it
    // arrives.
    void AttachAndRing() {
        World().Skype().SetCommandListener([this](const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(text);
        });
        World().Skype().Start();
        StartWithStartedHandset();
        World().Skype().Notify("CALL 90 STATUS RINGING");
        World().Advance(500);
        World().Skype().SetCommandListener(nullptr);
    }
    std::vector<std::string> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> received_;
};

TEST_F(SkypePeerCommandsTest, KeepsEveryCommandByDefault) {
    AttachAndRing();
    const std::vector<std::string> received = Received();
    ASSERT_GT(received.size(), 3u);
    EXPECT_EQ(World().Skype().Commands(), received);
    EXPECT_EQ(World().Skype().CommandCount(), received.size());
}

TEST_F(SkypePeerCommandsTest, KeepsOnlyTheNewestWhenLimitedAndStillCountsThemAll) {
    World().Skype().KeepLastCommands(3);
    AttachAndRing();
    const std::vector<std::string> received = Received();
    ASSERT_GT(received.size(), 3u);
    EXPECT_EQ(World().Skype().Commands(), std::vector<std::string>(received.end() - 3, received.end()));
    EXPECT_EQ(World().Skype().CommandCount(), received.size());

    World().Skype().KeepLastCommands(0);
    EXPECT_TRUE(World().Skype().Commands().empty());
    EXPECT_EQ(World().Skype().CommandCount(), received.size());
}

}  // namespace
