#pragma once
// The handset's hidraw nodes as sysfs describes them, and the device paths
// the program sees for them.
//
// A node /sys/class/hidraw/hidrawK links (through "device") to its HID
// device, whose "uevent" names bus, vendor and product (HID_ID=0003:000004D9:
// 00002832) and whose "report_descriptor" holds the descriptor; the folder
// above the HID device is the USB interface, with its "bInterfaceNumber",
// and the one above that the USB device with its "bcdDevice". The program
// recognises the handset by "vid_04d9" and "pid_2832" in a path, so each
// node gets a composed path in the form of the system it was written for,
// "\\?\hid#vid_04d9&pid_2832&mi_01#hidraw3", from which Open takes the node
// name back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::linuxos {

struct HidrawNode {
    std::string name;  // "hidraw3", the node's name under /dev
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t version = 0;                // the USB device's bcdDevice; 0 when unknown
    std::optional<int> interfaceNumber;  // absent off USB
    std::filesystem::path hidDevice;     // the HID device's sysfs folder
};

// The node's description, or nullopt (with a log line saying what is
// missing) when sysfs has no such node or no HID_ID for it.
std::optional<HidrawNode> DescribeHidrawNode(const std::filesystem::path& sysRoot, const std::string& name);

// The present nodes of one vendor and product, in node-number order. A node
// whose description cannot be read is left out with a log line.
std::vector<HidrawNode> ListHidrawNodes(const std::filesystem::path& sysRoot, uint16_t vendorId, uint16_t productId);

// "\\?\hid#vid_04d9&pid_2832&mi_01#hidraw3"; without "&mi_NN" off USB.
std::wstring ComposeInterfacePath(uint16_t vendorId, uint16_t productId, std::optional<int> interfaceNumber,
                                  const std::string& nodeName);

// The node name at the end of a composed path ("hidraw3"), or nullopt when
// the path does not end in "#hidraw" and a number.
std::optional<std::string> NodeOfInterfacePath(const std::wstring& path);

// "hidraw" followed by digits only: a name that is safe to put below /dev.
bool IsHidrawNodeName(const std::string& name);

}  // namespace platform::linuxos
