// Reading a gadget handset script into steps: every command's forms, and
// the line and reason of the first bad line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/sim/default_key_code.h"
#include "usb_handset/handset_script.h"

namespace {

using usbhandset::ParseSteps;
using usbhandset::ScriptStep;
using Kind = ScriptStep::Kind;

// A step in a few words, for comparing whole steps at once.
std::string Described(const ScriptStep& s) {
    switch (s.kind) {
        case Kind::Plug: return "plug";
        case Kind::Unplug: return "unplug";
        case Kind::Press: return "press " + std::to_string(s.code);
        case Kind::Key: return "key " + std::to_string(s.code) + " hold " + std::to_string(s.ms);
        case Kind::AutoStart: return std::string("auto-start ") + (s.on ? "on" : "off");
        case Kind::Wait: return "wait " + std::to_string(s.ms);
        case Kind::Await:
            return "await [" + s.match.channel + "] [" + s.match.words + "] x" + std::to_string(s.count);
        case Kind::AwaitNew:
            return "await-new [" + s.match.channel + "] [" + s.match.words + "] x" + std::to_string(s.count);
        case Kind::ExpectNone: return "expect-none [" + s.match.channel + "] [" + s.match.words + "]";
        case Kind::AwaitLine: return "await-line [" + s.file + "] [" + s.text + "] x" + std::to_string(s.count);
        case Kind::Report: {
            std::string out = "report";
            for (const uint8_t b : s.bytes) out += " " + std::to_string(b);
            return out;
        }
    }
    return "?";
}

TEST(HandsetScript, ReadsEveryCommand) {
    const std::string hookup = std::to_string(sim::DefaultCodeForKey("KEY_HOOKUP"));
    const std::string blank(256, '0');
    struct Case {
        std::string line, step;
    };
    const Case cases[] = {
        {"handset plug", "plug"},
        {"handset unplug", "unplug"},
        {"handset press 0x11", "press 17"},
        {"handset release", "press 0"},
        {"handset key KEY_HOOKUP", "key " + hookup + " hold 100"},
        {"handset key KEY_HOOKUP 2500", "key " + hookup + " hold 2500"},
        {"handset report 3 0xF0 255", "report 3 240 255"},
        {"handset auto-start on", "auto-start on"},
        {"handset auto-start off", "auto-start off"},
        {"wait 250", "wait 250"},
        {"await handset-cmd CMD_RING", "await [handset-cmd] [CMD_RING] x1"},
        {"await handset-cmd CMD_RING 4   0", "await [handset-cmd] [CMD_RING 4 0] x1"},
        {"await gadget count 3", "await [gadget] [] x3"},
        {"await-new handset-cmd CMD_DEVICE_START count 2", "await-new [handset-cmd] [CMD_DEVICE_START] x2"},
        {"await handset-cmd CMD_INIT count 0x2  # two of them", "await [handset-cmd] [CMD_INIT] x2"},
        {"await log \"a  b\"", "await [log] [a  b] x1"},
        {"await-screen 3 blank", "await [handset-screen] [3 " + blank + " " + blank + "] x1"},
        {"await-screen 0 blank count 2", "await [handset-screen] [0 " + blank + " " + blank + "] x2"},
        {"expect-none handset-cmd CMD_DEVICE_START", "expect-none [handset-cmd] [CMD_DEVICE_START]"},
        {"expect-none gadget", "expect-none [gadget] []"},
        {"await-line /r/skype.txt MINIMIZE", "await-line [/r/skype.txt] [MINIMIZE] x1"},
        {"await-line /r/skype.txt \"SET CALL 7 STATUS FINISHED\" 2",
         "await-line [/r/skype.txt] [SET CALL 7 STATUS FINISHED] x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParseSteps(c.line, steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(Described(steps[0]), c.step);
    }
}

TEST(HandsetScript, StepsKeepTheirLineAndWords) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseSteps("# set-up\nhandset plug\n\nawait  handset-cmd   CMD_INIT # first\n", steps, error));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].command, "await handset-cmd CMD_INIT");
}

TEST(HandsetScript, FirstBadLineIsNamedWithItsProblem) {
    struct Case {
        std::string script, error;
    };
    const Case cases[] = {
        {"handset plug\nfrobnicate 3", "line 2: frobnicate 3: unknown command 'frobnicate'"},
        {"handset", "line 1: handset: usage: handset plug|unplug|press|release|key|report|auto-start ..."},
        {"handset prss 3", "line 1: handset prss 3: usage: handset plug|unplug|press|release|key|report|auto-start ..."},
        {"handset plug now", "line 1: handset plug now: handset plug takes no arguments"},
        {"handset release 3", "line 1: handset release 3: handset release takes no arguments"},
        {"handset press 256", "line 1: handset press 256: usage: handset press <code 0...255>"},
        {"handset press x", "line 1: handset press x: usage: handset press <code 0...255>"},
        {"handset report", "line 1: handset report: usage: handset report <byte> ..."},
        {"handset report 3 300", "line 1: handset report 3 300: bad report byte '300'"},
        {"handset report 3 -1", "line 1: handset report 3 -1: bad report byte '-1'"},
        {"handset key KEY_NOPE", "line 1: handset key KEY_NOPE: no key of the default key map is 'KEY_NOPE'"},
        {"handset key", "line 1: handset key: usage: handset key <KEY_NAME> [<hold ms>]"},
        {"handset key KEY_1 soon", "line 1: handset key KEY_1 soon: bad hold time 'soon'"},
        {"handset auto-start yes", "line 1: handset auto-start yes: usage: handset auto-start on|off"},
        {"wait", "line 1: wait: usage: wait <ms>"},
        {"wait -5", "line 1: wait -5: usage: wait <ms>"},
        {"await", "line 1: await: usage: await <channel> [<word> ...] [count <n of 1 or more>]"},
        {"await-new", "line 1: await-new: usage: await-new <channel> [<word> ...] [count <n of 1 or more>]"},
        {"await-line f", "line 1: await-line f: usage: await-line <file> \"<text>\" [<count of 1 or more>]"},
        {"await-line f t 0", "line 1: await-line f t 0: usage: await-line <file> \"<text>\" [<count of 1 or more>]"},
        {"await gadget count 0", "line 1: await gadget count 0: usage: await <channel> [<word> ...] [count <n of 1 or more>]"},
        {"await gadget count x", "line 1: await gadget count x: usage: await <channel> [<word> ...] [count <n of 1 or more>]"},
        {"await-screen 4 blank", "line 1: await-screen 4 blank: usage: await-screen <line 0...3> blank [count <n of 1 or more>]"},
        {"await-screen 1 dark", "line 1: await-screen 1 dark: usage: await-screen <line 0...3> blank [count <n of 1 or more>]"},
        {"expect-none", "line 1: expect-none: usage: expect-none <channel> [<word> ...]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseSteps(c.script, steps, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
