// The command table's dispatch: a line goes to the command its words name
// (the one with the most words), a refused line gets the command's usage
// or its own reason, and a line no command takes says which word is wrong.

#include "main/sim/script_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/sim/script.h"

namespace {

TEST(ScriptCommandsTest, LinesGoToTheCommandTheirWordsName) {
    struct Case {
        const char* line;
        const char* error;  // empty: taken
    } const cases[] = {
        {"skype start", ""},
        {"skype window main visible", ""},
        {"skype window open TskConfirmForm.UnicodeClass", ""},
        {"skype window main purple", "usage: skype window main visible|hidden|none"},
        {"skype window foo", "unknown skype window command 'foo'"},
        {"skype window", "usage: skype window main|open ..."},
        {"skype call-in 7", "usage: skype call-in <id> <handle> [<name>]"},
        {"skype ring 7", "unknown skype command 'ring'"},
        {"ring", "unknown command 'ring'"},
        {"start now", "usage: start"},
        {"wait -5", "usage: wait <ms>"},
        {"handset report 1 300", "bad report byte '300'"},
        {"handset key KEY_NOPE", "no key of the default key map is 'KEY_NOPE'"},
        {"sheet ok now", "usage: sheet ok"},
    };
    sim::SimWorld world(sim::SimWorld::Options{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto lines = sim::ParseScript(c.line);
        ASSERT_EQ(lines.size(), 1u);
        sim::CommandCall call{world, lines[0].words, {}, false};
        EXPECT_EQ(sim::RunCommand(call), std::string(c.error).empty());
        EXPECT_EQ(call.error, c.error);
        EXPECT_FALSE(call.stuck);
    }
}

// The list comes from the table: every skype command, "window" once for
// its two commands.
TEST(ScriptCommandsTest, AGroupAloneListsItsCommandsOnceEach) {
    sim::SimWorld world(sim::SimWorld::Options{});
    const std::vector<std::string> words = {"skype"};
    sim::CommandCall call{world, words, {}, false};
    ASSERT_FALSE(sim::RunCommand(call));
    EXPECT_EQ(call.error.rfind("usage: skype start|attach|", 0), 0u) << call.error;
    EXPECT_NE(call.error.find("|history|balance|dial-fails|answer|window ..."), std::string::npos) << call.error;
    EXPECT_EQ(call.error.find("window|window"), std::string::npos) << call.error;
}

}  // namespace
