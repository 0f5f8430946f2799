// Feeds arbitrary bytes to the settings and language file reader, from
// memory, through the code the program reads its files with: the bytes as
// they are (UTF-8, with or without its mark, or UTF-16LE when they begin with
// its mark; the seed corpus holds files of each form). The file is loaded as
// the settings file, read for language texts and screen labels, looked up
// with small buffers, and written to as the settings are saved.
//
// Checked: no text outgrows its buffer; an unchanged UTF-8 file serialises
// back byte for byte; a written value reads back, also after the written
// bytes are parsed again, and the other keys keep their values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/settings.h"
#include "modes/screen_texts.h"
#include "platform/portable/profile_text.h"
#include "settings_ui/language_files.h"

namespace {

using platform::portable::ProfileText;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "profile_text_fuzz: %s\n", what);
    std::abort();
}

struct Lookup {
    const wchar_t* section;
    const wchar_t* key;
    size_t bufferChars;
};
// Names as the program spells them, one in another case with blanks, and a
// buffer with room for its terminator alone.
constexpr Lookup kLookups[] = {{L"SETTING", L"VAL_RINGTONE", common::kRingtoneChars},
                               {L"Language", L"Dlg_Caption", 255},
                               {L"KEY", L"VAL_KEYSCAN_1", 2},
                               {L"setting", L" language_0 ", 1}};

void ReadKeys(const ProfileText& file) {
    for (const Lookup& l : kLookups) {
        std::wstring out;
        const size_t n = file.GetString(l.section, l.key, L"default", out, l.bufferChars);
        if (n != out.size() || n >= l.bufferChars) Fail("a string longer than its buffer");
        (void)file.GetInt(l.section, l.key, -7);
    }
}

void ReadAsSettings(const ProfileText& file) {
    common::CAppSettings settings;
    common::LoadSettingsFrom(settings, file);
    if (settings.VAL_RINGTONE.Get().size() >= common::kRingtoneChars) Fail("a ring tone longer than its buffer");
}

void ReadAsLanguage(const ProfileText& file) {
    if (settings_ui::GetLanguageText(file, L"Popup_Message_1").size() >= 255) {
        Fail("a language text longer than its buffer");
    }
    (void)settings_ui::FormatVersionInfo(settings_ui::GetLanguageText(file, L"Version_Info"), L"1.0.0");
    // The idle screen keeps its labels to 19 bytes; a label may also have no
    // room at all.
    for (const size_t room : {size_t{19}, size_t{1}}) {
        if (modes::ScreenText(file, modes::IDS_SCREEN_SETTING, room).size() >= room) {
            Fail("a label longer than its room");
        }
    }
}

// What saving the ring tone does to the file.
void WriteAndReadBack(ProfileText file) {
    const std::wstring written = L"Ring \u00e9 1.wav";
    const std::optional<std::wstring> otherBefore = file.Find(L"Language", L"Dlg_Caption");
    file.Set(L"SETTING", L"VAL_RINGTONE", written);
    if (file.Find(L"SETTING", L"VAL_RINGTONE") != written) Fail("a written value does not read back");
    const ProfileText reread(file.Serialise());
    if (reread.Find(L"SETTING", L"VAL_RINGTONE") != written) Fail("a written value does not read back from its bytes");
    if (reread.Find(L"Language", L"Dlg_Caption") != otherBefore) Fail("a write changed another key");
}

void ReadAll(const std::string& bytes) {
    const ProfileText file(bytes);
    ReadKeys(file);
    ReadAsSettings(file);
    ReadAsLanguage(file);
    WriteAndReadBack(file);
}

bool IsUtf16(const std::string& bytes) { return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAll(bytes);
    if (!IsUtf16(bytes) && ProfileText(bytes).Serialise() != bytes) Fail("an unchanged file does not write back as it was");
    return 0;
}
