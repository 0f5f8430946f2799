// When the gadget handset announces itself, on a timeline of the host's
// commands: 300 ms after each CMD_INIT, then every 4000 ms until
// CMD_DEVICE_START.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "usb_handset/auto_start.h"

namespace {

using usbhandset::AutoStart;

struct Event {
    uint64_t at;
    std::string command;  // "on"/"off" switch auto-start
};

// The times of the announcements up to `until`, the handset looking at the
// clock every 10 ms as its reader does at most a tick apart.
std::vector<uint64_t> Announcements(const std::vector<Event>& events, uint64_t until) {
    AutoStart autoStart(AutoStart::Timing{});
    autoStart.SetEnabled(true);
    std::vector<uint64_t> out;
    size_t next = 0;
    for (uint64_t now = 0; now <= until; now += 10) {
        for (; next < events.size() && events[next].at <= now; ++next) {
            const std::string& command = events[next].command;
            if (command == "on" || command == "off") {
                autoStart.SetEnabled(command == "on");
            } else {
                autoStart.OnCommand(command, now);
            }
        }
        if (autoStart.TakeDue(now)) out.push_back(now);
    }
    return out;
}

TEST(AutoStart, AnnouncesAfterInitAndRepeatsUntilDeviceStart) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<uint64_t> expected;
    };
    const Case cases[] = {
        {"no answer", {{0, "CMD_INIT"}}, {300, 4300, 8300}},
        {"answered", {{0, "CMD_INIT"}, {1000, "CMD_DEVICE_START"}}, {300}},
        {"answered before the first", {{0, "CMD_INIT"}, {200, "CMD_DEVICE_START"}}, {}},
        {"a second CMD_INIT starts over", {{0, "CMD_INIT"}, {200, "CMD_INIT"}}, {500, 4500, 8500}},
        {"CMD_INIT after the answer",
         {{0, "CMD_INIT"}, {400, "CMD_DEVICE_START"}, {2000, "CMD_INIT"}, {2500, "CMD_DEVICE_START"}},
         {300, 2300}},
        {"other commands change nothing", {{0, "CMD_INIT"}, {350, "CMD_RING"}, {360, "CMD_LIGHT_ON"}}, {300, 4300, 8300}},
        {"no CMD_INIT", {{0, "CMD_DEVICE_START"}, {100, "CMD_RING"}}, {}},
        {"switched off", {{0, "CMD_INIT"}, {1000, "off"}, {2000, "on"}}, {300}},
        {"off when CMD_INIT comes", {{0, "off"}, {100, "CMD_INIT"}, {200, "on"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Announcements(c.events, 9000), c.expected);
    }
}

TEST(AutoStart, TimingIsTheCallers) {
    AutoStart autoStart(AutoStart::Timing{5, 20});
    autoStart.SetEnabled(true);
    autoStart.OnCommand("CMD_INIT", 100);
    EXPECT_EQ(autoStart.Due(), std::optional<uint64_t>(105));
    EXPECT_FALSE(autoStart.TakeDue(104));
    EXPECT_TRUE(autoStart.TakeDue(107));
    EXPECT_EQ(autoStart.Due(), std::optional<uint64_t>(127)) << "a repeat after the announcement";
}

}  // namespace
