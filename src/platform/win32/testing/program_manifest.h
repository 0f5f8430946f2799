#pragma once
// The program's look for windows a test creates: corvane.exe declares the
// version 6 common controls in its manifest, so its buttons and group boxes
// are the themed ones. The test program has no such manifest; while a
// ProgramManifest lives, the windows the calling thread creates are made as
// the program's are.

#include <string>

namespace platform::win32::testing {

class ProgramManifest {
public:
    // `path`: the program's manifest file (resources/windows/corvane.manifest).
    explicit ProgramManifest(const std::wstring& path);
    ~ProgramManifest();
    ProgramManifest(const ProgramManifest&) = delete;
    ProgramManifest& operator=(const ProgramManifest&) = delete;

    bool Active() const { return cookie_ != 0; }

private:
    void* context_ = nullptr;
    unsigned long long cookie_ = 0;
};

}  // namespace platform::win32::testing
