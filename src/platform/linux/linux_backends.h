#pragma once
// The Linux program's backends: the posix family's defaults (system clock,
// in-process desktop, FreeType glyphs, iconv code pages, no sound devices)
// with the handset on hidraw, the registry in a file of the program's
// folder, the program's files in that folder and a tray that only logs.

#include <filesystem>

#include "platform/backends.h"
#include "platform/linux/hidraw_host.h"
#include "platform/linux/linux_system.h"

namespace platform::linuxos {

struct LinuxBackendOptions {
    // Settings, language files, tones and the registry file.
    std::filesystem::path programFolder;
    // Other roots stand in for sysfs and /dev in tests.
    std::filesystem::path sysRoot = "/sys";
    std::filesystem::path devRoot = "/dev";
};

struct LinuxBackends {
    Backends set;  // to install
    HidrawHost& hidHost;
    LinuxSystem& system;
};

// Made at most once per process and never destroyed: the program's static
// objects still reach them at process end (the handset objects close their
// handles through the HID host).
LinuxBackends& MakeLinuxBackends(const LinuxBackendOptions& options);

// The registry file's name in the program's folder.
constexpr char kRegistryFileName[] = "Registry.txt";

}  // namespace platform::linuxos
