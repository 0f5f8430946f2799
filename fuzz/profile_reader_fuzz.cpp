// Feeds arbitrary bytes to the settings and language files through the file
// layer: the bytes become Corvane.ini and the language file, which the
// program loads, saves and reads back as it does at start-up, when settings
// are confirmed and for its texts. The parsing itself is fuzzed from memory,
// much faster, by profile_text; this target is about what lies around it:
// reading the file, its mark, and replacing it on every saved key.
//
// Checked: no text outgrows its buffer; the numbers saved read back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/fuzz_program.h"
#include "common/settings.h"
#include "modes/screen_texts.h"
#include "platform/log.h"
#include "settings_ui/language_files.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "profile_reader_fuzz: %s\n", what);
    std::abort();
}

void WriteSettingsFile(const std::string& content) {
    fuzzing::WriteFile(fuzzing::ProgramFolder() / "Corvane.ini", content);
}

// The language file is the one the settings in force choose.
void WriteLanguageFile(const std::string& content) {
    fuzzing::WriteFile(platform::WideToUtf8(settings_ui::GetLanguageFilePath()), content);
}

// What the program would save, as a user's change of it leaves it.
void SaveAndReload() {
    common::CAppSettings& settings = common::g_Settings;
    settings.VAL_AUDIO_OUT_VOLUME = 17;
    common::SaveSettings(settings);
    const int language = settings.VAL_LANGUAGE;
    common::LoadSettings(settings);
    if (settings.VAL_AUDIO_OUT_VOLUME != 17 || settings.VAL_LANGUAGE != language) Fail("saved settings read back otherwise");
}

void ReadLanguageTexts() {
    if (settings_ui::GetPopupMessage().size() >= 255) Fail("a language text longer than its buffer");
    if (modes::ScreenText(modes::IDS_SCREEN_SETTING, 19).size() >= 19) Fail("a label longer than its room");
}

void ReadThroughFiles(const std::string& content) {
    fuzzing::BeginInput();
    WriteSettingsFile(content);
    common::LoadSettings(common::g_Settings);
    if (common::g_Settings.VAL_RINGTONE.Get().size() >= common::kRingtoneChars) Fail("a ring tone longer than its buffer");
    SaveAndReload();
    WriteLanguageFile(content);
    ReadLanguageTexts();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadThroughFiles(bytes);
    ReadThroughFiles(std::string("\xFF\xFE", 2) + bytes);
    return 0;
}
