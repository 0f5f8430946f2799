#include "platform/portable/local_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/portable/file_replace.h"

namespace platform {

// The path is UTF-8; going through a filesystem path opens it by its wide
// name on Windows, where a narrow open would take the ANSI code page and miss
// a folder with a non-ASCII name.
int LocalFiles::ReadWhole(const std::string& path, std::string& bytes) {
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return EISDIR;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int error = errno != 0 ? errno : EIO;
        const bool missing = !std::filesystem::exists(file, ec) && !ec;
        return missing ? ENOENT : error;
    }
    char chunk[4096];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
    return in.bad() ? (errno != 0 ? errno : EIO) : 0;
}

int LocalFiles::ReplaceWhole(const std::string& target, const std::string& bytes) {
    return ReplaceFile(target, bytes);
}

}  // namespace platform
