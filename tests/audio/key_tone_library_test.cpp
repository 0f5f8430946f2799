#include "audio/key_tone_library.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/wave_key_tones.h"
#include "platform/backends.h"
#include "support/counting_key_tones.h"

namespace {

using testing_support::CountingKeyTones;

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
