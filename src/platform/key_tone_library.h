#pragma once
// Key-tone library port: three calls that register, play and stop the short
// wave files of the keys on a named playback device, shaped after the
// exported calls of a key-tone library.

#include <string>

#include "platform/window_handle.h"

namespace platform {

class KeyToneLibrary {
public:
    virtual ~KeyToneLibrary() = default;
    virtual void InitNewWave(const std::wstring& device, const std::wstring& path, WindowHandle window) = 0;
    virtual void PlayWave(const std::wstring& device, const std::wstring& path, WindowHandle window) = 0;
    virtual void StopPlayWave(const std::wstring& device) = 0;
};

// The installed library (platform/backends.h installs it), or null: then
// the program plays its key tones itself (audio/key_tone_library.h).
KeyToneLibrary* InstalledKeyToneLibrary();

}  // namespace platform
