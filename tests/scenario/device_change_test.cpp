// The handset plugged in and pulled out while the program runs.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/device_change.h"
#include "app/key_pipeline.h"
#include "handset/handset_device.h"
#include "platform/device_change.h"
#include "platform/sim/virtual_hid_bus.h"
#include "support/program_fixture.h"

namespace {

class DeviceChangeTest : public testing_support::ProgramTest {
protected:
    int LinesEndingWith(const std::string& end) {
        int n = 0;
        for (const std::string& line : Channel("log")) {
            n += line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0 ? 1 : 0;
        }
        return n;
    }

    void StartAttached() {
        World().Skype().Start();
        StartWithStartedHandset();
    }
};

TEST(IsHandsetInterface, MatchesVendorAndProductInAnyCase) {
    struct Case {
        const wchar_t* path;
        int expected;
    };
    const Case cases[] = {
        {L"\\\\?\\HID#VID_04D9&PID_2832&MI_01#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", 1},
        {L"\\\\?\\hid#vid_04d9&pid_2832&mi_00#7&1&0&0000#{x}", 1},
        {L"\\\\?\\hid#vid_04d9&pid_2833&mi_00#x", 0},
        {L"\\\\?\\hid#vid_046d&pid_2832#x", 0},
        {L"", 0},
    };
    for (const Case& c : cases) {
        platform::DevBroadcastDeviceInterface record;
        record.dbcc_name = c.path;
        EXPECT_EQ(app::IsHandsetInterface(record), c.expected) << platform::WideToUtf8(c.path);
    }
    platform::DevBroadcastDeviceInterface longPath;
    longPath.dbcc_name = std::wstring(2000, L'x') + L"vid_04d9&pid_2832";
    EXPECT_EQ(app::IsHandsetInterface(longPath), 0) << "only the first 999 characters are looked at";
}

TEST_F(DeviceChangeTest, PullingTheHandsetShowsUnconnectedAtOnce) {
    StartAttached();
    ASSERT_EQ(Channel("mode").back(), "0 MODE_MAIN");
    SwitchModeNow(modes::MODE_TALKING);
    Handset().Unplug();
    World().Settle();
    EXPECT_EQ(Channel("mode").back(), "16 MODE_UNCONNECTED");
    EXPECT_EQ(app::g_bDeviceStarted, 0);
    EXPECT_EQ(CountOf("log", "DBT_DEVICEREMOVECOMPLETE: Start Disconnect"), 2) << "one per interface";
    World().Advance(1000);  // the read thread copes with the closed handle
}

TEST_F(DeviceChangeTest, PluggingAgainReopensAndConnectsOnlyAfterStartReport) {
    StartAttached();
    Handset().Unplug();
    World().Advance(500);
    const size_t before = Channel("handset-cmd").size();
    Handset().Plug(World().Bus());
    World().Advance(500);
    auto cmds = Channel("handset-cmd");
    // The first arrival (command interface) opens what is there and sends
    // CMD_INIT after; the second sends it over the open handle, reopens both
    // and sends it again.
    EXPECT_EQ(std::vector<std::string>(cmds.begin() + static_cast<long>(before), cmds.end()),
              (std::vector<std::string>{"CMD_INIT 0 0 0", "CMD_INIT 0 0 0", "CMD_INIT 0 0 0"}));
    EXPECT_EQ(Channel("mode").back(), "16 MODE_UNCONNECTED");
    EXPECT_EQ(CountOf("log", "DBT_DEVICEARRIVAL: Start Connect"), 2);
    Handset().Press(240);
    World().Advance(200);
    cmds = Channel("handset-cmd");
    EXPECT_EQ(CountOf("handset-cmd", "CMD_DEVICE_START 80 4 0"), 2);
    EXPECT_EQ(CountOf("handset-cmd", "CMD_CONTRAST 162 35 37"), 2) << "the reconnected handset gets its contrast";
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");
    PressAndRelease(2);
    EXPECT_EQ(Channel("key").back(), "1");
}

// A system may go on listing the command interface of a pulled handset (it
// opens, but refuses every report) before the one of the handset plugged in
// again. The arrival passes it over, so the handset that is there is
// initialised and started; after a removal it is tried again.
TEST_F(DeviceChangeTest, ACommandInterfaceThatRefusesReportsAsPulledIsPassedOver) {
    const std::string passedOver = " refuses reports as a pulled handset does: passed over until a removal";
    StartAttached();
    Handset().Unplug();
    World().Advance(500);
    platform::sim::HidInterfaceDescription pulled;
    pulled.path = L"\\\\?\\hid#vid_04d9&pid_2832&mi_01#256&0001&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    pulled.vendorId = 0x04D9;
    pulled.productId = 0x2832;
    pulled.usagePage = 0xFF00;
    pulled.usage = 0x01;
    pulled.outputReportLength = 33;
    pulled.writesFail = true;
    World().Bus().AttachInterface(pulled);
    World().Advance(500);
    EXPECT_EQ(LinesEndingWith(passedOver), 1);

    const size_t before = Channel("handset-cmd").size();
    Handset().Plug(World().Bus());
    World().Advance(500);
    const auto cmds = Channel("handset-cmd");
    EXPECT_EQ(std::count(cmds.begin() + static_cast<long>(before), cmds.end(), "CMD_INIT 0 0 0"), 3)
        << "the plugged-in handset gets its CMD_INIT, not the interface listed before it";
    Handset().Press(240);
    World().Advance(200);
    EXPECT_EQ(CountOf("handset-cmd", "CMD_DEVICE_START 80 4 0"), 2);
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");

    Handset().Unplug();
    World().Advance(500);
    Handset().Plug(World().Bus());
    World().Advance(500);
    EXPECT_EQ(LinesEndingWith(passedOver), 2) << "tried again after the removal, and passed over again";
    Handset().Press(240);
    World().Advance(200);
    EXPECT_EQ(CountOf("handset-cmd", "CMD_DEVICE_START 80 4 0"), 3);
}

// A start report read while an arrival has the command interface closed (it
// reopens both interfaces, one arrival per interface) finds no interface to
// send the device start to: the handset is then not started, and its next
// start report starts it instead of being taken as a repeat.
TEST_F(DeviceChangeTest, AStartThatDidNotReachTheHandsetIsNotTakenAsDone) {
    World().Skype().Start();
    Handset().Plug(World().Bus());
    World().Start();
    World().Settle();
    handset::Disconnect(handset::g_WriteDevice);  // as an arrival has it between its steps
    Handset().Press(240);
    World().Advance(200);
    EXPECT_TRUE(Logged("Device start not sent: the next start report starts the handset"));
    EXPECT_EQ(app::g_bDeviceStarted, 0);
    EXPECT_EQ(CountOf("handset-cmd", "CMD_DEVICE_START 80 4 0"), 0);

    handset::WriteDeviceFirst();
    Handset().Release();
    Handset().Press(240);
    World().Advance(200);
    EXPECT_EQ(CountOf("handset-cmd", "CMD_DEVICE_START 80 4 0"), 1);
    EXPECT_EQ(app::g_bDeviceStarted, 1);
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");
}

TEST_F(DeviceChangeTest, OtherDevicesAndOtherEventsChangeNothing) {
    StartAttached();
    const size_t logs = Channel("log").size();
    platform::sim::HidInterfaceDescription mouse;
    mouse.path = L"\\\\?\\HID#VID_046D&PID_C077#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    mouse.vendorId = 0x046D;
    const auto id = World().Bus().AttachInterface(mouse);
    World().Bus().DetachInterface(id);
    platform::DevBroadcastDeviceInterface query;
    query.dbcc_name = Handset().KeyInterfacePath();
    const std::wstring title = L"VARNO-CORVANE";
    World().Desktop().SendMessage(World().Desktop().FindWindow(nullptr, &title), platform::WM_DEVICECHANGE,
                                  platform::DBT_DEVICEQUERYREMOVE, reinterpret_cast<platform::LPARAM>(&query));
    World().Settle();
    for (size_t i = logs; i < Channel("log").size(); ++i) {
        EXPECT_EQ(Channel("log")[i].find("DBT_"), std::string::npos) << Channel("log")[i];
    }
    EXPECT_EQ(Channel("mode").back(), "0 MODE_MAIN");
}

}  // namespace
