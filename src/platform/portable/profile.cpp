#include "platform/portable/portable_profile.h"

#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/portable/profile_text.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

using portable::ProfileText;

enum class ReadStatus { Read, Missing, Failed };

// A missing file reads as an empty one; any other failure is the caller's
// to report.
ReadStatus ReadBytes(const std::string& path, std::string& bytes, int& error) {
    error = CurrentFiles().ReadWhole(path, bytes);
    if (error == 0) return ReadStatus::Read;
    return error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
}

ReadStatus ReadProfileFile(const std::string& path, ProfileText& text, int& error) {
    std::string bytes;
    const ReadStatus status = ReadBytes(path, bytes, error);
    if (status == ReadStatus::Read) text = ProfileText(bytes);
    return status;
}

ProfileText ReadOrEmpty(const std::wstring& path) {
    ProfileText text;
    int error = 0;
    ReadProfileFile(WideToUtf8(path), text, error);
    return text;
}

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

void LogWriteFailure(const std::wstring& section, const std::wstring& key, const std::wstring& path,
                     const std::wstring& reason) {
    LogW(L"Profile: cannot write [%ls] %ls to \"%ls\": %ls", section.c_str(), key.c_str(), path.c_str(),
         reason.c_str());
}

std::wstring ErrorText(int error) { return Utf8ToWide(std::error_code(error, std::generic_category()).message()); }

}  // namespace

namespace portable {

int GetPrivateProfileInt(const std::wstring& section, const std::wstring& key, int defaultValue,
                         const std::wstring& path) {
    return ReadOrEmpty(path).GetInt(section, key, defaultValue);
}

size_t GetPrivateProfileString(const std::wstring& section, const std::wstring& key,
                               const std::wstring& defaultValue, std::wstring& out, size_t bufferChars,
                               const std::wstring& path) {
    return ReadOrEmpty(path).GetString(section, key, defaultValue, out, bufferChars);
}

std::unique_ptr<ProfileText> ReadProfile(const std::wstring& path) {
    return std::make_unique<ProfileText>(ReadOrEmpty(path));
}

bool WritePrivateProfileString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                               const std::wstring& path) {
    if (path.empty()) {
        LogWriteFailure(section, key, path, L"no file name");
        return false;
    }
    if (const wchar_t* problem = ProfileText::EntryProblem(section, key, value)) {
        LogWriteFailure(section, key, path, problem);
        return false;
    }
    const std::string target = WideToUtf8(path);
    std::lock_guard<std::mutex> lock(WriteMutex());
    ProfileText file;
    int error = 0;
    if (ReadProfileFile(target, file, error) == ReadStatus::Failed) {
        LogWriteFailure(section, key, path, ErrorText(error));
        return false;
    }
    file.Set(section, key, value);
    error = CurrentFiles().ReplaceWhole(target, file.Serialise());
    if (error != 0) {
        LogWriteFailure(section, key, path, ErrorText(error));
        return false;
    }
    return true;
}

}  // namespace portable

}  // namespace platform
