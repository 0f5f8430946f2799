#pragma once
// The command line of usb-handset:
//   usb-handset --gadget <configfs gadget folder> --transcript <file>
//               --script <file> [--wait-limit <ms>] [--auto-start]
//               [--udc <controller>] [--echo] [--linger]
// --linger: after the script's end the handset stays and its transcript goes
// on until SIGTERM or SIGINT, so that what the host sends last (the display
// blanked at its exit) is recorded too; a signal before the end fails.

#include <cstdint>
#include <string>
#include <vector>

namespace usbhandset {

struct CommandLine {
    std::string gadget;
    std::string transcript;
    std::string script;
    std::string udc;  // empty: the first controller in /sys/class/udc
    uint64_t waitLimitMs = 60000;
    bool autoStart = false;
    bool echo = false;
    bool linger = false;
};

extern const char kUsage[];

// The arguments after the program's name; false with the reason.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& options, std::string& error);

}  // namespace usbhandset
