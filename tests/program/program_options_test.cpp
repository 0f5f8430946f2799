#include "main/program/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/program/program_files.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

using program::ConfigFolder;
using program::ParseProgramOptions;

TEST(ProgramOptionsTest, ReadsEachOptionAndRefusesTheRest) {
    std::string problem;
    const auto options = ParseProgramOptions({"--config", "/c", "--resources", "/r", "--log-file", "/l", "--sysfs-root",
                                              "/s", "--dev-root", "/d"},
                                             "/default", problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->folder, "/c");
    EXPECT_EQ(options->resources, "/r");
    EXPECT_EQ(options->logFile, "/l");
    EXPECT_EQ(options->sysRoot, "/s");
    EXPECT_EQ(options->devRoot, "/d");
    EXPECT_FALSE(options->help);

    const auto defaults = ParseProgramOptions({"--help"}, "/default", problem);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->help);
    EXPECT_EQ(defaults->resources, "/default");
    EXPECT_EQ(defaults->sysRoot, "/sys");
    EXPECT_EQ(defaults->devRoot, "/dev");

    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--config"}, "--config needs a value"},
        {{"--log-file", ""}, "--log-file needs a value"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const auto& [arguments, expected] : refused) {
        EXPECT_FALSE(ParseProgramOptions(arguments, "/default", problem));
        EXPECT_EQ(problem, expected);
    }
}

// The SIP phone's options: baresip started in a folder or one running, and
// the combinations that make no sense refused with the reason.
TEST(ProgramOptionsTest, SipOptionsGoTogetherOrAreRefused) {
    std::string problem;
    const auto started = ParseProgramOptions({"--sip", "/b", "--account", "<sip:me@example.org>;regint=0",
                                              "--sip-listen", "127.0.0.1:5070", "--contacts", "/c.txt"},
                                             "/default", problem);
    ASSERT_TRUE(started) << problem;
    EXPECT_EQ(started->sipFolder, "/b");
    EXPECT_EQ(started->sipAccount, "<sip:me@example.org>;regint=0");
    EXPECT_EQ(started->sipListen, "127.0.0.1:5070");
    EXPECT_EQ(started->contactsFile, "/c.txt");
    EXPECT_TRUE(started->sipControl.empty());

    const auto running = ParseProgramOptions({"--sip-ctrl", "127.0.0.1:4444", "--contacts", "/c.txt"}, "/d", problem);
    ASSERT_TRUE(running) << problem;
    EXPECT_EQ(running->sipControl, "127.0.0.1:4444");
    EXPECT_TRUE(running->sipFolder.empty());

    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--sip", "/b", "--sip-ctrl", "127.0.0.1:4444"}, "--sip and --sip-ctrl exclude each other"},
        {{"--account", "<sip:me@example.org>"}, "--account needs --sip"},
        {{"--sip-ctrl", "127.0.0.1:4444", "--sip-listen", "127.0.0.1:5070"}, "--sip-listen needs --sip"},
        {{"--contacts", "/c.txt"}, "--contacts needs --sip or --sip-ctrl"},
        {{"--sip-ctrl", "localhost"}, "--sip-ctrl needs HOST:PORT, not localhost"},
        {{"--sip-ctrl", "127.0.0.1:port"}, "--sip-ctrl needs HOST:PORT, not 127.0.0.1:port"},
        {{"--sip"}, "--sip needs a value"},
    };
    for (const auto& [arguments, expected] : refused) {
        EXPECT_FALSE(ParseProgramOptions(arguments, "/default", problem)) << expected;
        EXPECT_EQ(problem, expected);
    }
}

// The XDG base directory rule: a relative XDG_CONFIG_HOME is ignored.
TEST(ProgramOptionsTest, ConfigFolderFollowsTheXdgRule) {
    EXPECT_EQ(ConfigFolder("/x/conf", "/home/u"), "/x/conf/corvane");
    EXPECT_EQ(ConfigFolder(nullptr, "/home/u"), "/home/u/.config/corvane");
    EXPECT_EQ(ConfigFolder("relative", "/home/u"), "/home/u/.config/corvane");
    EXPECT_EQ(ConfigFolder(nullptr, ""), "");
    EXPECT_EQ(ConfigFolder(nullptr, nullptr), "");
}

// A first run installs every default file; a later one adds only what is
// missing and leaves the user's own settings alone.
TEST(ProgramFilesTest, KeepLeavesTheUsersFilesAndAddsWhatIsMissing) {
    testing_support::TempFolder folder;
    const auto resources = std::filesystem::path(CORVANE_SOURCE_DIR) / "resources";
    const auto program = folder.Path() / "corvane";
    ASSERT_TRUE(program::InstallProgramFiles(resources, program, program::ExistingFiles::Keep));
    EXPECT_TRUE(std::filesystem::exists(program / "Language" / "Eng.ini"));
    EXPECT_TRUE(std::filesystem::exists(program / "star.wav"));
    EXPECT_FALSE(std::filesystem::exists(program / "KeyTone"));

    folder.Write("corvane/Corvane.ini", "[SETTING]\nVAL_LANGUAGE=2\n");
    std::filesystem::remove(program / "star.wav");
    ASSERT_TRUE(program::InstallProgramFiles(resources, program, program::ExistingFiles::Keep));
    EXPECT_EQ(folder.Read("corvane/Corvane.ini"), "[SETTING]\nVAL_LANGUAGE=2\n");
    EXPECT_TRUE(std::filesystem::exists(program / "star.wav"));

    platform::LogCapture log;
    EXPECT_FALSE(program::InstallProgramFiles(folder.Path() / "none", program, program::ExistingFiles::Keep));
    EXPECT_TRUE(log.ContainsFragment("Program files: cannot copy"));
}

}  // namespace
