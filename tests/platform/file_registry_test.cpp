#include "platform/portable/file_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

using platform::RegistryValue;
using platform::portable::FileRegistry;

const std::wstring kMapper = L"Software\\Microsoft\\Multimedia\\Sound Mapper\\";
const std::wstring kUi = L"Software\\Skype\\Phone\\UI";

class FileRegistryTest : public testing::Test {
protected:
    std::string Path() const { return (folder_.Path() / "Registry.txt").string(); }
    testing_support::TempFolder folder_;
};

// What one run stores, the next run finds, names compared without regard to
// case, texts that hold the format's own characters included.
TEST_F(FileRegistryTest, ValuesComeBackInTheNextRun) {
    const std::wstring awkward = L"line one\nline two\r=C:\\Sounds\\ring=1.wav \u00e9\u4e2d";
    {
        FileRegistry registry(Path(), {kMapper, kUi});
        EXPECT_TRUE(registry.SetValue(kMapper, L"Playback", std::wstring(L"USB PHONE")));
        EXPECT_TRUE(registry.SetValue(kMapper, L"Record", awkward));
        EXPECT_TRUE(registry.SetValue(kUi, L"APITimeoutDisabled", uint32_t{4294967295u}));
        EXPECT_TRUE(registry.SetValue(kUi, L"Gone", uint32_t{1}));
        EXPECT_TRUE(registry.DeleteValue(kUi, L"gone"));
        EXPECT_FALSE(registry.SetValue(L"Software\\Nowhere", L"x", uint32_t{1}));
    }
    FileRegistry again(Path(), {});
    EXPECT_TRUE(again.OpenKey(kMapper));
    EXPECT_FALSE(again.OpenKey(L"Software\\Nowhere"));
    EXPECT_EQ(again.GetValue(kMapper, L"PLAYBACK"), RegistryValue(std::wstring(L"USB PHONE")));
    EXPECT_EQ(again.GetValue(kMapper, L"record"), RegistryValue(awkward));
    EXPECT_EQ(again.GetValue(kUi, L"APITimeoutDisabled"), RegistryValue(uint32_t{4294967295u}));
    EXPECT_FALSE(again.GetValue(kUi, L"Gone"));
}

// Lines it cannot read are named in the log and left out; the rest loads,
// and the next change writes the file anew without them.
TEST_F(FileRegistryTest, BrokenLinesAreLoggedAndLeftOut) {
    folder_.Write("Registry.txt",
                  "; comment\n"
                  "orphan=dword:1\n"
                  "[software\\skype\\phone\\ui]\r\n"
                  "apitimeoutdisabled=dword:1\n"
                  "toolarge=dword:4294967296\n"
                  "notype=7\n"
                  "badescape=sz:a\\qb\n"
                  "no equals sign\n"
                  "[]\n"
                  "kept=sz:yes\n");
    platform::LogCapture log;
    FileRegistry registry(Path(), {});
    for (const int line : {2, 5, 6, 7, 8, 9}) {
        EXPECT_TRUE(log.ContainsFragment("Registry.txt, line " + std::to_string(line) + ": not understood"))
            << line;
    }
    EXPECT_EQ(registry.GetValue(kUi, L"APITimeoutDisabled"), RegistryValue(uint32_t{1}));
    EXPECT_EQ(registry.GetValue(kUi, L"kept"), RegistryValue(std::wstring(L"yes")));
    EXPECT_FALSE(registry.GetValue(kUi, L"toolarge"));
    ASSERT_TRUE(registry.SetValue(kUi, L"new", uint32_t{2}));
    EXPECT_EQ(folder_.Read("Registry.txt"),
              "; Corvane's registry values\n"
              "[software\\skype\\phone\\ui]\n"
              "apitimeoutdisabled=dword:1\n"
              "kept=sz:yes\n"
              "new=dword:2\n");
}

// A folder where the file should be: nothing loads and nothing can be
// saved, each said once in the log, and the values live on for the run.
TEST_F(FileRegistryTest, AFileThatCannotBeReadOrReplacedIsLoggedNotFatal) {
    std::filesystem::create_directory(Path());
    platform::LogCapture log;
    FileRegistry registry(Path(), {kUi});
    EXPECT_TRUE(log.ContainsFragment("Registry.txt cannot be read"));
    EXPECT_TRUE(registry.SetValue(kUi, L"APITimeoutDisabled", uint32_t{1}));
    EXPECT_TRUE(log.ContainsFragment("Registry.txt cannot be replaced"));
    EXPECT_EQ(registry.GetValue(kUi, L"APITimeoutDisabled"), RegistryValue(uint32_t{1}));
}

}  // namespace
