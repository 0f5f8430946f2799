#include "usb_handset/command_line.h"

#include "main/sim/script.h"

namespace usbhandset {

const char kUsage[] =
    "usage: usb-handset --gadget <configfs gadget folder> --transcript <file> --script <file>\n"
    "                   [--wait-limit <ms>] [--auto-start] [--udc <controller>] [--echo]\n"
    "                   [--linger]\n";

namespace {

// The option's value, the next argument; false when there is none.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

bool TakeWaitLimit(const std::vector<std::string>& args, size_t& i, uint64_t& ms, std::string& error) {
    std::string word;
    if (!TakeValue(args, i, word, error)) return false;
    long long value = 0;
    if (!sim::ParseNumber(word, value) || value < 0) {
        error = "bad wait limit '" + word + "'";
        return false;
    }
    ms = static_cast<uint64_t>(value);
    return true;
}

bool TakeOption(const std::vector<std::string>& args, size_t& i, CommandLine& options, std::string& error) {
    const std::string& arg = args[i];
    if (arg == "--gadget") return TakeValue(args, i, options.gadget, error);
    if (arg == "--transcript") return TakeValue(args, i, options.transcript, error);
    if (arg == "--script") return TakeValue(args, i, options.script, error);
    if (arg == "--udc") return TakeValue(args, i, options.udc, error);
    if (arg == "--wait-limit") return TakeWaitLimit(args, i, options.waitLimitMs, error);
    if (arg == "--auto-start") {
        options.autoStart = true;
    } else if (arg == "--echo") {
        options.echo = true;
    } else if (arg == "--linger") {
        options.linger = true;
    } else {
        error = "unknown argument '" + arg + "'";
        return false;
    }
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& options, std::string& error) {
    options = CommandLine{};
    for (size_t i = 0; i < args.size(); ++i) {
        if (!TakeOption(args, i, options, error)) return false;
    }
    if (options.gadget.empty() || options.transcript.empty() || options.script.empty()) {
        error = "--gadget, --transcript and --script are needed";
        return false;
    }
    return true;
}

}  // namespace usbhandset
