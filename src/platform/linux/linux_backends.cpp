#include "platform/linux/linux_backends.h"

#include "platform/portable/file_registry.h"
#include "platform/portable/log_shell.h"

namespace platform::linuxos {

namespace {
// The keys the program writes to where they exist: the default sound
// devices it remembers.
const std::vector<std::wstring> kRegistryKeys = {L"Software\\Microsoft\\Multimedia\\Sound Mapper\\"};
}  // namespace

LinuxBackends& MakeLinuxBackends(const LinuxBackendOptions& options) {
    // Leaked on purpose (see the header), still reachable.
    static LinuxBackends* made = nullptr;
    if (made) return *made;
    HidrawHost::Options hid;
    hid.sysRoot = options.sysRoot;
    hid.devRoot = options.devRoot;
    auto* hidHost = new HidrawHost(hid);
    auto* system = new LinuxSystem(options.programFolder);
    made = new LinuxBackends{DefaultBackends(), *hidHost, *system};
    made->set.hidHost = hidHost;
    made->set.system = system;
    made->set.registry =
        new portable::FileRegistry((options.programFolder / kRegistryFileName).string(), kRegistryKeys);
    made->set.shell = new LogShell;
    return *made;
}

}  // namespace platform::linuxos
