#pragma once
// The registry kept in a file, for systems that have none of their own:
// the values live in memory and every change replaces the whole file
// (through the Files port, so readers see the old file or the new one).
// Key paths and value names compare without regard to case and are stored
// folded to lower case.

#include <string>
#include <vector>

#include "platform/portable/memory_registry.h"

namespace platform::portable {

class FileRegistry final : public Registry {
public:
    // Loads `path` (UTF-8); a missing file starts empty. The keys listed
    // exist whether or not the file has them.
    FileRegistry(std::string path, const std::vector<std::wstring>& keys);

    bool OpenKey(const std::wstring& path) override;
    bool SetValue(const std::wstring& path, const std::wstring& name, const RegistryValue& value) override;
    std::optional<RegistryValue> GetValue(const std::wstring& path, const std::wstring& name) override;
    bool DeleteValue(const std::wstring& path, const std::wstring& name) override;

private:
    // Writes every key and value; a failure leaves the file as it was and
    // says so in the log (the value stays in memory for this run).
    void Save();

    std::string path_;
    std::mutex saveMutex_;  // one replacement of the file at a time
    MemoryRegistry values_;
};

}  // namespace platform::portable
