// usb-handset's command line: the options it takes and the mistakes it
// refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "usb_handset/command_line.h"

namespace {

using usbhandset::CommandLine;
using usbhandset::ParseCommandLine;
using Args = std::vector<std::string>;

const Args kNeeded = {"--gadget", "/cfg/g", "--transcript", "t.txt", "--script", "s.txt"};

Args With(Args more) {
    Args all = kNeeded;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

TEST(CommandLine, TakesTheNeededAndOptionalArguments) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(kNeeded, options, error)) << error;
    EXPECT_EQ(options.gadget, "/cfg/g");
    EXPECT_EQ(options.transcript, "t.txt");
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.waitLimitMs, 60000u);
    EXPECT_FALSE(options.autoStart);
    EXPECT_FALSE(options.echo);
    EXPECT_EQ(options.udc, "");

    ASSERT_TRUE(ParseCommandLine(With({"--wait-limit", "0x10", "--auto-start", "--echo", "--udc", "dummy_udc.1"}),
                                 options, error))
        << error;
    EXPECT_EQ(options.waitLimitMs, 16u);
    EXPECT_TRUE(options.autoStart);
    EXPECT_TRUE(options.echo);
    EXPECT_EQ(options.udc, "dummy_udc.1");
}

TEST(CommandLine, RefusesWhatItDoesNotTake) {
    struct Case {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{}, "--gadget, --transcript and --script are needed"},
        {{"--gadget", "g", "--script", "s"}, "--gadget, --transcript and --script are needed"},
        {With({"--wait-limit"}), "--wait-limit needs a value"},
        {With({"--wait-limit", "soon"}), "bad wait limit 'soon'"},
        {With({"--wait-limit", "-1"}), "bad wait limit '-1'"},
        {With({"--verbose"}), "unknown argument '--verbose'"},
        {With({"extra"}), "unknown argument 'extra'"},
        {{"--gadget"}, "--gadget needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CommandLine options;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, options, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
