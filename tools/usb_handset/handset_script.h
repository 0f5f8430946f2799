#pragma once
// The gadget handset's script, in the simulator's script syntax (one command
// a line, '#' comments, numbers decimal or 0x hex), read whole before its
// first step runs so that a mistake on its last line costs no run.
//
//   handset plug | handset unplug       binds the gadget to the device
//                                       controller, or unbinds it
//   handset press <code>                a key report: report id 3, the code
//   handset release                     the same with code 0
//   handset key <KEY_NAME> [<hold ms>]  presses the key's code by the default
//                                       key map, holds it (100 ms), releases
//   handset report <byte> ...           an input report of exactly these bytes
//   handset auto-start on|off           announces the handset after each
//                                       CMD_INIT until CMD_DEVICE_START
//   wait <ms>                           lets real time pass
//   await <channel> [<word> ...] [count <n>]
//                                       waits until n lines in all (1 unless
//                                       given) of the channel start with the
//                                       words
//   await-new <channel> [<word> ...] [count <n>]
//                                       the same, counting only the lines
//                                       that come after the step begins
//   await-screen <line> blank [count <n>]
//                                       the same for a handset-screen line of
//                                       that line with both pages blank
//   expect-none <channel> [<word> ...]  fails if any line so far matches
//   await-line <file> "<text>" [<count>]
//                                       waits until count lines (1 unless
//                                       given) of the file (another actor's
//                                       record, such as the Skype stand-in's)
//                                       hold the text

#include <cstdint>
#include <string>
#include <vector>

#include "usb_handset/handset_transcript.h"

namespace usbhandset {

struct ScriptStep {
    enum class Kind { Plug, Unplug, Press, Key, Report, AutoStart, Wait, Await, AwaitNew, ExpectNone, AwaitLine };

    Kind kind = Kind::Plug;
    int line = 0;
    std::string command;         // the line's words, for messages
    uint8_t code = 0;            // Press, Key
    uint64_t ms = 0;             // Wait; Key: the hold
    std::vector<uint8_t> bytes;  // Report
    bool on = false;             // AutoStart
    LineMatch match;             // Await, AwaitNew, ExpectNone
    size_t count = 1;            // Await, AwaitLine
    std::string file, text;      // AwaitLine
};

// False at the first bad line, with "line <n>: <command>: <what is wrong>".
bool ParseSteps(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace usbhandset
