#pragma once
// The running test program's own path, asked of the system directly rather
// than through the program's backends, so that it can be compared with what
// they report: /proc/self/exe off Windows, the module's file name on Windows.

#include <string>

#ifdef _WIN32
#include "platform/win32/testing/child_process.h"
#else
#include <filesystem>

#include "platform/text_codec.h"
#endif

namespace testing_support {

inline std::wstring RealExecutablePath() {
#ifdef _WIN32
    return platform::win32::testing::OwnPath();
#else
    return platform::Utf8ToWide(std::filesystem::read_symlink("/proc/self/exe").string());
#endif
}

}  // namespace testing_support
