#include "platform/linux/uevent_message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device_change.h"

namespace {

using platform::linuxos::HidrawChangeOf;
using platform::linuxos::ParseUevent;

// A kernel event: header and fields, each ending in a 0 byte.
std::string Event(const std::string& action, const std::string& devPath, const std::string& fields) {
    return action + "@" + devPath + std::string(1, '\0') + "ACTION=" + action + std::string(1, '\0') +
           "DEVPATH=" + devPath + std::string(1, '\0') + fields;
}

std::string Field(const std::string& text) { return text + std::string(1, '\0'); }

const std::string kHandsetNode =
    "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2.4:1.1/0003:04D9:2832.000B/hidraw/hidraw5";
const std::string kHidraw = Field("SUBSYSTEM=hidraw") + Field("DEVNAME=hidraw5") + Field("SEQNUM=4411") +
                            Field("MAJOR=241") + Field("MINOR=5");

TEST(UeventMessageTest, HidrawAddAndRemoveBecomeArrivalAndRemovalOfTheComposedPath) {
    struct Case {
        const char* name;
        std::string bytes;
        uintptr_t event;
        std::wstring path;
    };
    const Case cases[] = {
        {"add", Event("add", kHandsetNode, kHidraw), platform::DBT_DEVICEARRIVAL,
         L"\\\\?\\hid#vid_04d9&pid_2832&mi_01#hidraw5"},
        {"remove", Event("remove", kHandsetNode, kHidraw), platform::DBT_DEVICEREMOVECOMPLETE,
         L"\\\\?\\hid#vid_04d9&pid_2832&mi_01#hidraw5"},
        // Interface numbers are decimal in the kernel's names and hex in
        // the path, as the system the program was written for writes them.
        {"interface 10",
         Event("add", "/devices/usb1/1-1/1-1:1.10/0003:04D9:2832.0001/hidraw/hidraw0",
               Field("SUBSYSTEM=hidraw") + Field("DEVNAME=hidraw0")),
         platform::DBT_DEVICEARRIVAL, L"\\\\?\\hid#vid_04d9&pid_2832&mi_0a#hidraw0"},
        // Not USB: no interface; no DEVNAME: the path's last name.
        {"i2c device",
         Event("add", "/devices/platform/i2c-1/i2c-ELAN0001:00/0018:04F3:3056.0002/hidraw/hidraw2",
               Field("SUBSYSTEM=hidraw")),
         platform::DBT_DEVICEARRIVAL, L"\\\\?\\hid#vid_04f3&pid_3056#hidraw2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto event = ParseUevent(c.bytes.data(), c.bytes.size(), problem);
        ASSERT_TRUE(event) << problem;
        const auto change = HidrawChangeOf(*event);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->event, c.event);
        EXPECT_EQ(change->path, c.path);
    }
}

TEST(UeventMessageTest, OtherSubsystemsAndActionsAreNoHidrawChange) {
    const std::string cases[] = {
        Event("add", "/devices/usb1/1-2/1-2:1.0/0003:04D9:2832.000B", Field("SUBSYSTEM=hid")),
        Event("add", "/devices/usb1/1-2/1-2:1.0/0003:04D9:2832.000B/input/input9", Field("SUBSYSTEM=input")),
        Event("bind", "/devices/usb1/1-2/1-2:1.0", Field("SUBSYSTEM=usb")),
        Event("change", kHandsetNode, kHidraw),
    };
    for (const std::string& bytes : cases) {
        std::string problem;
        const auto event = ParseUevent(bytes.data(), bytes.size(), problem);
        ASSERT_TRUE(event) << problem;
        EXPECT_FALSE(HidrawChangeOf(*event)) << event->subsystem << " " << event->action;
    }
}

TEST(UeventMessageTest, RefusesWhatIsNotAWholeKernelEvent) {
    const std::string whole = Event("remove", kHandsetNode, kHidraw);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "", "no action@path header"},
        {"header cut", whole.substr(0, 10), "no action@path header"},
        {"last field cut", whole.substr(0, whole.size() - 3), "a cut message"},
        {"udev's re-broadcast", std::string("libudev\0\xfe\xed\xca\xfe", 12) + kHidraw, "no action@path header"},
        {"no subsystem", Event("add", kHandsetNode, Field("DEVNAME=hidraw5")), "no ACTION, DEVPATH or SUBSYSTEM"},
        {"header only", "add@/devices/x" + std::string(1, '\0'), "no ACTION, DEVPATH or SUBSYSTEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(ParseUevent(c.bytes.data(), c.bytes.size(), problem));
        EXPECT_EQ(problem.find(c.problem) == std::string::npos, false) << problem;
    }
}

}  // namespace
