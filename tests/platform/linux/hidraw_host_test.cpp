#include "platform/linux/hidraw_host.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "platform/backends.h"
#include "platform/device_change.h"
#include "platform/linux/hidraw_nodes.h"
#include "platform/linux/uevent_message.h"
#include "platform/log.h"
#include "platform/portable/local_desktop.h"
#include "platform/posix/system_clock.h"
#include "platform/linux/fake_hidraw_tree.h"

namespace {

using platform::HidAccess;
using platform::HidCaps;
using platform::HidCapsResult;
using platform::HidHandle;
using platform::HidPathResult;
using platform::linuxos::HidrawHost;
using testing_support::FakeHidrawTree;
using testing_support::kCommandDescriptor;
using testing_support::kKeyDescriptor;

const FakeHidrawTree::Interface kKeys{.node = 3, .interfaceNumber = 0, .descriptor = kKeyDescriptor};
const FakeHidrawTree::Interface kCommands{.node = 4, .interfaceNumber = 1, .descriptor = kCommandDescriptor};

class HidrawHostTest : public testing::Test {
protected:
    HidrawHost::Options Roots() const {
        HidrawHost::Options options;
        options.sysRoot = tree_.SysRoot();
        options.devRoot = tree_.DevRoot();
        return options;
    }

    std::vector<std::wstring> Paths(HidrawHost& host) {
        std::vector<std::wstring> paths;
        std::wstring path;
        for (size_t i = 0; host.InterfacePath(i, path) == HidPathResult::Ok; ++i) paths.push_back(path);
        return paths;
    }

    FakeHidrawTree tree_;
};

// The handset's two interfaces in node order, whatever else is there: a
// keyboard of another maker, a node whose HID device has no uevent, one
// without its device link.
TEST_F(HidrawHostTest, ListsTheHandsetsInterfacesAndPassesOverTheRest) {
    tree_.Add(kCommands);
    tree_.Add({.node = 1, .vendorId = 0x046D, .productId = 0xC31C, .interfaceNumber = 0, .descriptor = kKeyDescriptor});
    tree_.Add(kKeys);
    const auto broken = tree_.Add({.node = 10, .interfaceNumber = 2, .descriptor = kKeyDescriptor});
    std::filesystem::remove(broken / "uevent");
    std::filesystem::create_directory(tree_.SysRoot() / "class" / "hidraw" / "hidraw11");
    platform::LogCapture log;
    HidrawHost host(Roots());
    EXPECT_EQ(Paths(host), (std::vector<std::wstring>{L"\\\\?\\hid#vid_04d9&pid_2832&mi_00#hidraw3",
                                                       L"\\\\?\\hid#vid_04d9&pid_2832&mi_01#hidraw4"}));
    EXPECT_TRUE(log.ContainsFragment("hidraw: hidraw10 has no readable HID_ID"));
    EXPECT_TRUE(log.ContainsFragment("hidraw: hidraw11 has no device in sysfs"));
}

TEST_F(HidrawHostTest, NoHidrawClassAtAllListsNothing) {
    std::filesystem::remove(tree_.SysRoot() / "class" / "hidraw");
    HidrawHost host(Roots());
    std::wstring path;
    EXPECT_EQ(host.InterfacePath(0, path), HidPathResult::NoMore);
}

// What the handset link matches on: attributes and capabilities of a
// query handle, which opens nothing below /dev.
TEST_F(HidrawHostTest, QueryHandleGivesAttributesAndCapsFromSysfs) {
    tree_.Add(kKeys);
    tree_.Add(kCommands);
    std::filesystem::remove(tree_.Node(kKeys));
    HidrawHost host(Roots());
    const auto paths = Paths(host);
    ASSERT_EQ(paths.size(), 2u);
    struct Expected {
        uint16_t usage, input, output;
    };
    const Expected expected[] = {{0xA5, 9, 0}, {0x01, 0, 33}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        uint32_t error = 0;
        const HidHandle handle = host.Open(paths[i], HidAccess::Query, error);
        ASSERT_TRUE(handle.IsValid()) << error;
        platform::HidAttributes attributes;
        ASSERT_TRUE(host.GetAttributes(handle, attributes));
        EXPECT_EQ(attributes.vendorId, 0x04D9);
        EXPECT_EQ(attributes.productId, 0x2832);
        EXPECT_EQ(attributes.versionNumber, 0x0100);
        HidCaps caps;
        ASSERT_EQ(host.GetCaps(handle, caps), HidCapsResult::Ok);
        EXPECT_EQ(caps.usagePage, 0xFF00);
        EXPECT_EQ(caps.usage, expected[i].usage);
        EXPECT_EQ(caps.inputReportByteLength, expected[i].input);
        EXPECT_EQ(caps.outputReportByteLength, expected[i].output);
        // Nothing below /dev was opened to read from.
        uint8_t buffer[9];
        size_t bytesRead = 0;
        EXPECT_FALSE(host.Read(handle, buffer, sizeof buffer, bytesRead, error));
        EXPECT_EQ(error, platform::linuxos::kErrorAccessDenied);
        host.Close(handle);
        EXPECT_FALSE(host.GetAttributes(handle, attributes));
    }
}

TEST_F(HidrawHostTest, OpenFailuresSayWhy) {
    const auto hidDevice = tree_.Add(kKeys);
    HidrawHost host(Roots());
    struct Case {
        const char* name;
        std::wstring path;
        HidAccess access;
        uint32_t error;
    };
    std::filesystem::remove(tree_.Node(kKeys));
    const Case cases[] = {
        {"no node named", L"\\\\?\\hid#vid_04d9&pid_2832&mi_00#hidraw../../etc", HidAccess::Query,
         platform::linuxos::kErrorFileNotFound},
        {"node gone from sysfs", L"\\\\?\\hid#vid_04d9&pid_2832&mi_00#hidraw9", HidAccess::Query,
         platform::linuxos::kErrorFileNotFound},
        {"node gone from /dev", L"\\\\?\\hid#vid_04d9&pid_2832&mi_00#hidraw3", HidAccess::ReadWrite,
         platform::linuxos::kErrorFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t error = 0;
        EXPECT_FALSE(host.Open(c.path, c.access, error).IsValid());
        EXPECT_EQ(error, c.error);
    }
}

// A descriptor that cannot be read has no preparsed data; one that is cut
// short fails the capabilities call; both with a log line.
TEST_F(HidrawHostTest, BrokenDescriptorsFailCapsWithALogLine) {
    const auto unreadable = tree_.Add(kKeys);
    std::filesystem::remove(unreadable / "report_descriptor");
    const std::vector<uint8_t> cut(kCommandDescriptor.begin(), kCommandDescriptor.end() - 2);
    tree_.Add({.node = 4, .interfaceNumber = 1, .descriptor = cut});
    platform::LogCapture log;
    HidrawHost host(Roots());
    const auto paths = Paths(host);
    ASSERT_EQ(paths.size(), 2u);
    const HidCapsResult expected[] = {HidCapsResult::NoPreparsedData, HidCapsResult::CapsFailed};
    for (size_t i = 0; i < 2; ++i) {
        uint32_t error = 0;
        const HidHandle handle = host.Open(paths[i], HidAccess::Query, error);
        ASSERT_TRUE(handle.IsValid());
        HidCaps caps;
        EXPECT_EQ(host.GetCaps(handle, caps), expected[i]);
        host.Close(handle);
    }
    EXPECT_TRUE(log.ContainsFragment("hidraw: hidraw3: cannot read"));
    EXPECT_TRUE(log.ContainsFragment("hidraw: hidraw4: report descriptor refused: cut short"));
}

// The FIFO in the node's place: what the test writes, the host reads, and
// the other way round.
class HidrawReadWriteTest : public HidrawHostTest {
protected:
    void SetUp() override {
        tree_.Add(kKeys);
        tree_.Add(kCommands);
    }
    HidHandle OpenNode(HidrawHost& host, const FakeHidrawTree::Interface& i) {
        uint32_t error = 0;
        const auto path =
            platform::linuxos::ComposeInterfacePath(i.vendorId, i.productId, i.interfaceNumber, FakeHidrawTree::Name(i));
        return host.Open(path, HidAccess::ReadWrite, error);
    }
};

// A numbered report comes as it is; an unnumbered one gets the 0 byte in
// front that the program expects.
TEST_F(HidrawReadWriteTest, ReadsPutTheReportIdByteInFrontOfUnnumberedReports) {
    HidrawHost host(Roots());
    const std::string numbered("\x03\x21\x00\x00", 4);
    const std::string unnumbered("\x11\x22", 2);
    struct Case {
        FakeHidrawTree::Interface node;
        std::string written;
        std::string read;
    };
    const Case cases[] = {{kKeys, numbered, numbered}, {kCommands, unnumbered, std::string(1, '\0') + unnumbered}};
    for (const Case& c : cases) {
        const HidHandle handle = OpenNode(host, c.node);
        ASSERT_TRUE(handle.IsValid());
        std::ofstream(tree_.Node(c.node), std::ios::binary) << c.written;
        uint8_t buffer[16] = {};
        size_t bytesRead = 0;
        uint32_t error = 0;
        ASSERT_TRUE(host.Read(handle, buffer, sizeof buffer, bytesRead, error)) << error;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), bytesRead), c.read);
        host.Close(handle);
    }
}

TEST_F(HidrawReadWriteTest, WritesTheWholeReportAsGiven) {
    HidrawHost host(Roots());
    const HidHandle handle = OpenNode(host, kCommands);
    ASSERT_TRUE(handle.IsValid());
    const int reader = ::open(tree_.Node(kCommands).c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    uint8_t report[33] = {0, 0x5A, 0x01};
    uint32_t error = 0;
    ASSERT_TRUE(host.Write(handle, report, sizeof report, error)) << error;
    uint8_t seen[64] = {};
    EXPECT_EQ(::read(reader, seen, sizeof seen), 33);
    EXPECT_EQ(seen[1], 0x5A);
    ::close(reader);
    host.Close(handle);
    EXPECT_FALSE(host.Write(handle, report, sizeof report, error));
    EXPECT_EQ(error, platform::kErrorInvalidHandle);
}

// The thread's scheduler state from /proc: 'S' while it sleeps in a wait.
char ThreadState(long tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t paren = text.rfind(')');
    return paren == std::string::npos || paren + 2 >= text.size() ? '?' : text[paren + 2];
}

// The read thread's way out: a read waiting for a report that never comes
// ends when another thread closes its handle.
TEST_F(HidrawReadWriteTest, CloseOnAnotherThreadEndsABlockedRead) {
    HidrawHost host(Roots());
    const HidHandle handle = OpenNode(host, kKeys);
    ASSERT_TRUE(handle.IsValid());
    std::atomic<long> readerTid{0};
    bool ok = true;
    uint32_t error = 0;
    std::thread reader([&] {
        readerTid = ::syscall(SYS_gettid);
        uint8_t buffer[9];
        size_t bytesRead = 0;
        ok = host.Read(handle, buffer, sizeof buffer, bytesRead, error);
    });
    while (readerTid == 0 || ThreadState(readerTid) != 'S') std::this_thread::yield();
    host.Close(handle);
    reader.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, platform::kErrorOperationAborted);
    // A read on the closed handle fails at once.
    uint8_t buffer[9];
    size_t bytesRead = 0;
    EXPECT_FALSE(host.Read(handle, buffer, sizeof buffer, bytesRead, error));
    EXPECT_EQ(error, platform::kErrorInvalidHandle);
}

// An arrival and a removal on the event socket reach the registered window
// as WM_DEVICECHANGE, sent on the window's own thread, with the same path
// the enumeration gives; other subsystems' events do not.
TEST_F(HidrawHostTest, DeviceEventsReachTheWindowOnItsThread) {
    tree_.Add(kCommands);
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, sockets), 0);
    platform::linuxos::UniqueFd sender(sockets[1]);
    HidrawHost::Options options = Roots();
    options.openEventSocket = [&] { return platform::linuxos::UniqueFd(sockets[0]); };
    platform::SystemClock clock;
    platform::LocalDesktop desktop;
    platform::ScopedBackends backends({.clock = &clock, .desktop = &desktop});

    struct Seen {
        uintptr_t event;
        std::wstring path;
        bool onWindowThread;
    };
    std::vector<Seen> seen;
    const auto windowThread = std::this_thread::get_id();
    const platform::WindowHandle window = desktop.CreateWindow(
        L"test", L"", [&](platform::WindowHandle, uint32_t message, platform::WPARAM w, platform::LPARAM l) {
            if (message != platform::WM_DEVICECHANGE) return platform::LRESULT{0};
            const auto* record = reinterpret_cast<const platform::DevBroadcastDeviceInterface*>(l);
            seen.push_back({w, record->dbcc_name, std::this_thread::get_id() == windowThread});
            if (seen.size() == 2) desktop.PostQuitMessage(0);
            return platform::LRESULT{1};
        });
    // A generous bound, so that a lost event fails the test instead of hanging it.
    desktop.SetThreadTimer(20000, [&](uintptr_t) { desktop.PostQuitMessage(1); });

    HidrawHost host(options);
    ASSERT_TRUE(host.RegisterDeviceNotification(window));
    const std::string devPath = FakeHidrawTree::DevPath(kCommands);
    for (const std::string& event : {"add@" + devPath + std::string("\0ACTION=add\0DEVPATH=", 20) + devPath +
                                        std::string("\0SUBSYSTEM=input\0", 17),
                                    "add@" + devPath + std::string("\0ACTION=add\0DEVPATH=", 20) + devPath +
                                        std::string("\0SUBSYSTEM=hidraw\0DEVNAME=hidraw4\0", 34),
                                    "remove@" + devPath + std::string("\0ACTION=remove\0DEVPATH=", 23) + devPath +
                                        std::string("\0SUBSYSTEM=hidraw\0DEVNAME=hidraw4\0", 34)}) {
        ASSERT_EQ(::send(sender.Get(), event.data(), event.size(), 0), static_cast<ssize_t>(event.size()));
    }
    EXPECT_EQ(desktop.RunMessageLoop(), 0);
    host.StopDeviceNotifications();
    desktop.DestroyWindow(window);

    std::wstring enumerated;
    ASSERT_EQ(host.InterfacePath(0, enumerated), HidPathResult::Ok);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event, platform::DBT_DEVICEARRIVAL);
    EXPECT_EQ(seen[1].event, platform::DBT_DEVICEREMOVECOMPLETE);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.path, enumerated);
        EXPECT_TRUE(s.onWindowThread);
    }
}

}  // namespace
