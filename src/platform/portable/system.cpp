// What every System backend shares: the version record of a backend without
// records of its own, and the path in the platform's bounded-buffer shape.

#include "platform/system.h"

namespace platform {

bool System::GetExecutablePath(std::wstring& path, size_t bufferChars) {
    std::optional<std::wstring> found = ExecutablePath();
    if (!found || bufferChars == 0 || found->size() > bufferChars - 1) {
        path.clear();
        return false;
    }
    path = std::move(*found);
    return true;
}

bool System::GetVersionInfo(OsVersionInfo& info, bool extended) {
    const bool vista = IsVistaOrLater();
    info = OsVersionInfo{};
    info.majorVersion = vista ? 6 : 5;
    info.minorVersion = 1;
    info.buildNumber = vista ? 7601 : 2600;
    info.platformId = 2;  // the NT family
    if (extended) info.productType = 1;  // a workstation
    return true;
}

}  // namespace platform
