#include "audio/key_tone_library.h"

#include "audio/wave_key_tones.h"

namespace audio {

namespace {
WaveKeyTones& OwnLibrary() {
    static WaveKeyTones* own = new WaveKeyTones;  // never destroyed: key threads may outlive statics
    return *own;
}
}  // namespace

platform::KeyToneLibrary& CurrentKeyToneLibrary() {
    platform::KeyToneLibrary* installed = platform::InstalledKeyToneLibrary();
    if (installed) return *installed;
    return OwnLibrary();
}

void RT_InitNewWave(const std::wstring& device, const std::wstring& path, platform::WindowHandle window) {
    CurrentKeyToneLibrary().InitNewWave(device, path, window);
}

void RT_PlayWave(const std::wstring& device, const std::wstring& path, platform::WindowHandle window) {
    CurrentKeyToneLibrary().PlayWave(device, path, window);
}

void RT_StopPlayWave(const std::wstring& device) { CurrentKeyToneLibrary().StopPlayWave(device); }

void ResetKeyTones() { OwnLibrary().Reset(); }

}  // namespace audio
