#include "audio/key_tone_library.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/wave_key_tones.h"
#include "platform/backends.h"

namespace {

// Counts the plays that reach it.
class CountingKeyTones : public platform::KeyToneLibrary {
public:
    void InitNewWave(const std::wstring&, const std::wstring&, platform::WindowHandle) override {}
    void PlayWave(const std::wstring&, const std::wstring&, platform::WindowHandle) override { ++plays; }
    void StopPlayWave(const std::wstring&) override {}
    int plays = 0;
};

// The key-tone calls go to the installed library, else to our own player.
TEST(KeyToneLibraryTest, CallsReachTheInstalledLibraryElseOurOwn) {
    EXPECT_NE(dynamic_cast<audio::WaveKeyTones*>(&audio::CurrentKeyToneLibrary()), nullptr);
    CountingKeyTones tones;
    {
        platform::ScopedBackends backends({.keyTones = &tones});
        EXPECT_EQ(&audio::CurrentKeyToneLibrary(), &tones);
        audio::RT_PlayWave(L"USB PHONE", L"5.wav", platform::WindowHandle{});
        EXPECT_EQ(tones.plays, 1);
    }
    EXPECT_NE(dynamic_cast<audio::WaveKeyTones*>(&audio::CurrentKeyToneLibrary()), nullptr);
}

}  // namespace
