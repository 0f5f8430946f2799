#include "platform/portable/file_registry.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/portable/registry_file_text.h"

namespace platform::portable {

FileRegistry::FileRegistry(std::string path, const std::vector<std::wstring>& keys) : path_(std::move(path)) {
    std::string bytes;
    const int error = CurrentFiles().ReadWhole(path_, bytes);
    if (error != 0 && error != ENOENT) {
        LogA("Registry file %s cannot be read (%s): starting without its values\n", path_.c_str(),
             std::strerror(error));
    }
    for (const auto& [key, values] : ParseRegistry(bytes, path_)) {
        values_.CreateKey(key);
        for (const auto& [name, value] : values) values_.SetValue(key, name, value);
    }
    for (const std::wstring& key : keys) values_.CreateKey(key);
}

bool FileRegistry::OpenKey(const std::wstring& path) { return values_.OpenKey(path); }

bool FileRegistry::SetValue(const std::wstring& path, const std::wstring& name, const RegistryValue& value) {
    if (!values_.SetValue(path, name, value)) return false;
    Save();
    return true;
}

std::optional<RegistryValue> FileRegistry::GetValue(const std::wstring& path, const std::wstring& name) {
    return values_.GetValue(path, name);
}

bool FileRegistry::DeleteValue(const std::wstring& path, const std::wstring& name) {
    if (!values_.DeleteValue(path, name)) return false;
    Save();
    return true;
}

void FileRegistry::Save() {
    std::lock_guard<std::mutex> lock(saveMutex_);
    const int error = CurrentFiles().ReplaceWhole(path_, SerialiseRegistry(values_.Contents()));
    if (error != 0) LogA("Registry file %s cannot be replaced (%s)\n", path_.c_str(), std::strerror(error));
}

}  // namespace platform::portable
