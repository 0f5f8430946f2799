#pragma once
// A key-tone library that only counts the tones played through it.

#include <atomic>
#include <string>

#include "platform/key_tone_library.h"

namespace testing_support {

class CountingKeyTones : public platform::KeyToneLibrary {
public:
    void InitNewWave(const std::wstring&, const std::wstring&, platform::WindowHandle) override {}
    void PlayWave(const std::wstring&, const std::wstring&, platform::WindowHandle) override { ++plays; }
    void StopPlayWave(const std::wstring&) override {}
    std::atomic<int> plays{0};
};

}  // namespace testing_support
