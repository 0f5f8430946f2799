#pragma once
// A sysfs and /dev in a temporary folder, laid out as the kernel lays out a
// USB HID interface's hidraw node, with a FIFO standing in for the node.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace testing_support {

class FakeHidrawTree {
public:
    struct Interface {
        int node = 0;
        uint16_t vendorId = 0x04D9;
        uint16_t productId = 0x2832;
        int interfaceNumber = 0;
        std::vector<uint8_t> descriptor;
    };

    FakeHidrawTree() {
        std::filesystem::create_directories(SysRoot() / "class" / "hidraw");
        std::filesystem::create_directories(DevRoot());
    }
    std::filesystem::path SysRoot() const { return folder_.Path() / "sys"; }
    std::filesystem::path DevRoot() const { return folder_.Path() / "dev"; }

    // The kernel's DEVPATH of the node (below /sys).
    static std::string DevPath(const Interface& i) {
        char hid[32];
        std::snprintf(hid, sizeof hid, "0003:%04X:%04X.%04X", i.vendorId, i.productId, i.node + 1);
        return "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1." + std::to_string(i.interfaceNumber) + "/" + hid +
               "/hidraw/hidraw" + std::to_string(i.node);
    }

    // The interface's folders and files, its class link and its node.
    std::filesystem::path Add(const Interface& i) {
        namespace fs = std::filesystem;
        const fs::path nodeDir = SysRoot() / DevPath(i).substr(1);
        const fs::path hidDevice = nodeDir.parent_path().parent_path();
        const fs::path usbInterface = hidDevice.parent_path();
        fs::create_directories(nodeDir);
        fs::create_directory_symlink("../..", nodeDir / "device");
        fs::create_directory_symlink(nodeDir, SysRoot() / "class" / "hidraw" / Name(i));
        char hidId[64];
        std::snprintf(hidId, sizeof hidId, "HID_ID=0003:%08X:%08X\n", i.vendorId, i.productId);
        WriteFile(hidDevice / "uevent", "DRIVER=hid-generic\n" + std::string(hidId) + "HID_NAME=USB PHONE\n");
        WriteFile(hidDevice / "report_descriptor", std::string(i.descriptor.begin(), i.descriptor.end()));
        char number[8];
        std::snprintf(number, sizeof number, "%02x\n", i.interfaceNumber);
        WriteFile(usbInterface / "bInterfaceNumber", number);
        WriteFile(usbInterface.parent_path() / "bcdDevice", "0100\n");
        ::mkfifo((DevRoot() / Name(i)).c_str(), 0600);
        return hidDevice;
    }

    static std::string Name(const Interface& i) { return "hidraw" + std::to_string(i.node); }
    std::filesystem::path Node(const Interface& i) const { return DevRoot() / Name(i); }

    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    TempFolder folder_;
};

// The rig's gadget handset's two descriptors (tests/usb/rig/make-gadget.sh).
inline const std::vector<uint8_t> kKeyDescriptor = {0x06, 0x00, 0xFF, 0x09, 0xA5, 0xA1, 0x01, 0x85,
                                                     0x03, 0x09, 0xA6, 0x15, 0x00, 0x26, 0xFF, 0x00,
                                                     0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0xC0};
inline const std::vector<uint8_t> kCommandDescriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x09, 0x02, 0x15, 0x00,
                                                         0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x20, 0x91, 0x02, 0xC0};

}  // namespace testing_support
