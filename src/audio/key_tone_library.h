#pragma once
// The key-tone library's three calls, on the installed library
// (platform/key_tone_library.h) or, when none is installed, on our own wave
// player (audio/wave_key_tones.h).

#include <string>

#include "platform/key_tone_library.h"

namespace audio {

platform::KeyToneLibrary& CurrentKeyToneLibrary();

void RT_InitNewWave(const std::wstring& device, const std::wstring& path, platform::WindowHandle window);
void RT_PlayWave(const std::wstring& device, const std::wstring& path, platform::WindowHandle window);
void RT_StopPlayWave(const std::wstring& device);

// Stops every key tone of our own player and forgets the registered files.
void ResetKeyTones();

}  // namespace audio
