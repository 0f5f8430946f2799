// Feeds arbitrary datagrams to the reader of the kernel's device events, as
// the netlink socket hands them over (of any length, cut or not), and what
// it accepts to the step that turns a hidraw event into a device change.
//
// Checked: a refusal says why; an accepted event has its action, path and
// subsystem; a device change is an arrival or a removal, of a path in the
// form the core reads vendor and product from.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device_change.h"
#include "platform/linux/uevent_message.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "uevent_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char> datagram(data, data + size);
    std::string problem;
    const auto event = platform::linuxos::ParseUevent(datagram.data(), datagram.size(), problem);
    if (!event) {
        if (problem.empty()) Fail("a refused event without its reason");
        return 0;
    }
    if (event->action.empty() || event->devPath.empty() || event->subsystem.empty()) {
        Fail("an accepted event without its action, path or subsystem");
    }
    const auto change = platform::linuxos::HidrawChangeOf(*event);
    if (!change) return 0;
    if (change->event != platform::DBT_DEVICEARRIVAL && change->event != platform::DBT_DEVICEREMOVECOMPLETE) {
        Fail("a device change that is neither an arrival nor a removal");
    }
    // Whatever the event's names, the path has the form the core matches
    // vendor and product in (it passes over other devices by them).
    if (change->path.find(L"vid_") == std::wstring::npos || change->path.find(L"&pid_") == std::wstring::npos) {
        Fail("a device change whose path names no vendor and product");
    }
    return 0;
}
