#include "platform/linux/linux_system.h"

#include "platform/text_codec.h"

namespace platform::linuxos {

LinuxSystem::LinuxSystem(const std::filesystem::path& programFolder)
    : executable_(Utf8ToWide((programFolder / "corvane").string())) {}

}  // namespace platform::linuxos
