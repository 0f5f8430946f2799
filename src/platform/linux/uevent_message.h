#pragma once
// The kernel's device events (NETLINK_KOBJECT_UEVENT): one datagram an
// event, "ACTION@DEVPATH" then KEY=VALUE fields, each ending in a 0 byte:
//
//   add@/devices/.../1-1:1.0/0003:04D9:2832.0001/hidraw/hidraw0\0
//   ACTION=add\0DEVPATH=/devices/...\0SUBSYSTEM=hidraw\0DEVNAME=hidraw0\0...
//
// The same socket may carry udev's own re-broadcasts ("libudev" and a binary
// header); those are not kernel events and are refused here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::linuxos {

struct Uevent {
    std::string action;
    std::string devPath;
    std::string subsystem;
    std::string devName;  // empty when the event names none
};

// nullopt (with `problem` saying why) for a datagram that is not a whole
// kernel event: no "action@path" header, a field without its 0 byte (a cut
// datagram), or no ACTION, DEVPATH or SUBSYSTEM.
std::optional<Uevent> ParseUevent(const char* data, size_t size, std::string& problem);

// What a hidraw node's event means to the program: WM_DEVICECHANGE's event
// (DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE) and the node's composed
// path. The path comes from DEVPATH alone (the node is gone from sysfs when
// its removal arrives): the HID device's name "0003:04D9:2832.0001" gives
// vendor and product, the USB interface's name "1-1:1.2" above it the
// interface number. nullopt for other subsystems and actions.
struct HidrawChange {
    uintptr_t event = 0;
    std::wstring path;
};
std::optional<HidrawChange> HidrawChangeOf(const Uevent& uevent);

}  // namespace platform::linuxos
