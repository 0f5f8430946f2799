#include "platform/log_file_line.h"

#include <gtest/gtest.h>

namespace {

platform::LocalTime At(int year, int month, int day, int hour, int minute, int second, int ms) {
    platform::LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.milliseconds = ms;
    return t;
}

TEST(LogFileLine, EachTextBecomesOneStampedLineEndingInOneLineFeed) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"SwitchMode:0", "2026-12-13 01:23:45.678 SwitchMode:0\n"},
        {"Disconnect 001\n", "2026-12-13 01:23:45.678 Disconnect 001\n"},
        {"first\nsecond", "2026-12-13 01:23:45.678 first\nsecond\n"},
        {"first\nsecond\n", "2026-12-13 01:23:45.678 first\nsecond\n"},
        {"ends\r\n", "2026-12-13 01:23:45.678 ends\r\n"},
        {"", "2026-12-13 01:23:45.678 \n"},
        {"\n", "2026-12-13 01:23:45.678 \n"},
        {"H\xc3\xa4ndy %s", "2026-12-13 01:23:45.678 H\xc3\xa4ndy %s\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LogFileLine(c.text, At(2026, 12, 13, 1, 23, 45, 678)), c.line) << c.text;
    }
}

TEST(LogFileLine, EveryFieldOfTheTimeIsZeroPaddedToItsWidth) {
    EXPECT_EQ(platform::LogFileLine("x", At(2027, 1, 2, 3, 4, 5, 6)), "2027-01-02 03:04:05.006 x\n");
    EXPECT_EQ(platform::LogFileLine("x", At(1999, 10, 31, 23, 59, 59, 999)), "1999-10-31 23:59:59.999 x\n");
}

}  // namespace
