#include "platform/portable/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::portable::ProfileText;

// Texts read from memory keep every byte they do not change, whatever their
// line ends, marks or garbage.
TEST(ProfileTextTest, UnchangedTextWritesBackByteForByte) {
    const std::string cases[] = {
        "",
        "[A]\nk=v",
        "[A]\r\nk=v\r\n\r\n",
        "\xEF\xBB\xBF[A]\nk=v\n",
        "lone\rreturn\n\n\n",
        "k=v\r\r\n[broken\n\xFF\xC0 not text\n",
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(ProfileText(bytes).Serialise(), bytes) << bytes;
    }
}

// A written value reads back from the written bytes, in the file's own
// encoding, and leaves the other keys as they were.
TEST(ProfileTextTest, WrittenValueReadsBackFromTheBytes) {
    struct Case {
        std::string bytes;
        const char* what;
    };
    const Case cases[] = {
        {"", "empty"},
        {"[SETTING]\nVAL_RINGTONE=old\n[Language]\nDlg_Caption=x\n", "key present"},
        {"[Language]\nDlg_Caption=x\n[setting]\n\n", "section present in another case"},
        {std::string("\xFF\xFE[\0L\0a\0n\0g\0u\0a\0g\0e\0]\0\n\0D\0l\0g\0_\0C\0a\0p\0t\0i\0o\0n\0=\0x\0", 50),
         "UTF-16LE"},
    };
    for (const Case& c : cases) {
        ProfileText text(c.bytes);
        const auto caption = text.Find(L"Language", L"Dlg_Caption");
        text.Set(L"SETTING", L"VAL_RINGTONE", L"Ring \u00e9.wav");
        const ProfileText reread(text.Serialise());
        EXPECT_EQ(reread.Find(L"SETTING", L"VAL_RINGTONE"), L"Ring \u00e9.wav") << c.what;
        EXPECT_EQ(reread.Find(L"Language", L"Dlg_Caption"), caption) << c.what;
    }
}

}  // namespace
