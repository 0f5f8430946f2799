#pragma once
// Paths as this system writes them. The program builds its paths on the
// folder the system reports for its executable and keeps that folder's
// separator ('\' on Windows, '/' elsewhere); a test writes the part below
// the folder with '/' and compares it in the system's own form, so that the
// separator the program chose is checked exactly on every system.

#include <algorithm>
#include <filesystem>
#include <string>

namespace testing_support {

template <typename Text>
Text NativePath(Text path) {
    using Char = typename Text::value_type;
    std::replace(path.begin(), path.end(), Char('/'), static_cast<Char>(std::filesystem::path::preferred_separator));
    return path;
}

inline std::string NativePath(const char* path) { return NativePath(std::string(path)); }
inline std::wstring NativePath(const wchar_t* path) { return NativePath(std::wstring(path)); }

}  // namespace testing_support
