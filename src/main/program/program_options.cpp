#include "main/program/program_options.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "sip/control_client.h"

namespace program {

const char kUsage[] =
    "usage: corvane [--config DIR] [--resources DIR] [--log-file PATH]\n"
    "               [--sip DIR [--account LINE] [--sip-listen ADDR] | --sip-ctrl HOST:PORT]\n"
    "               [--contacts FILE]\n"
    "       corvane --help\n"
    "\n"
    "Makes the USB handset (04d9:2832) a phone for the call client.\n"
    "\n"
    "  --config DIR      settings (Corvane.ini), language files, tones and the\n"
    "                    registry file; default $XDG_CONFIG_HOME/corvane or\n"
    "                    ~/.config/corvane. Missing files are installed there.\n"
    "  --resources DIR   where the default files are copied from\n"
    "  --log-file PATH   also append the log to PATH (it always goes to stderr)\n"
    "  --help            this text\n"
    "\n"
    "The SIP phone (without these options the program runs with no call client):\n"
    "  --sip DIR         start baresip with its configuration in DIR (also its\n"
    "                    log, the contacts and the call history by default);\n"
    "                    it is started again when it ends\n"
    "  --account LINE    baresip's account line, e.g.\n"
    "                    \"<sip:me@example.org>;auth_pass=secret\" (without it\n"
    "                    the accounts file in DIR is kept as it is)\n"
    "  --sip-listen ADDR baresip's SIP address and port, e.g. 0.0.0.0:5060\n"
    "  --sip-ctrl HOST:PORT  use a running baresip through its ctrl_tcp module\n"
    "  --contacts FILE   lines \"handle address name\": the names and the SIP\n"
    "                    addresses the handset dials (default DIR/corvane-contacts\n"
    "                    with --sip, none with --sip-ctrl)\n"
    "The calls are kept in DIR/corvane-history, or with --sip-ctrl in the\n"
    "--config folder's corvane-history.\n"
    "\n"
    "For tests: --sysfs-root DIR and --dev-root DIR stand in for /sys and /dev.\n"
    "SIGINT or SIGTERM ends the program as its exit command does.\n";

namespace {

// What is wrong with the SIP options taken together (empty: nothing).
std::string SipProblem(const ProgramOptions& options) {
    const bool started = !options.sipFolder.empty();
    const bool running = !options.sipControl.empty();
    if (started && running) return "--sip and --sip-ctrl exclude each other";
    if (!started && !options.sipAccount.empty()) return "--account needs --sip";
    if (!started && !options.sipListen.empty()) return "--sip-listen needs --sip";
    if (!started && !running && !options.contactsFile.empty()) return "--contacts needs --sip or --sip-ctrl";
    if (running && !sip::ParseHostPort(options.sipControl)) {
        return "--sip-ctrl needs HOST:PORT, not " + options.sipControl;
    }
    return std::string();
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& defaultResources, std::string& problem) {
    ProgramOptions options;
    options.resources = defaultResources;
    const std::pair<const char*, std::function<void(const std::string&)>> valued[] = {
        {"--config", [&](const std::string& v) { options.folder = v; }},
        {"--resources", [&](const std::string& v) { options.resources = v; }},
        {"--log-file", [&](const std::string& v) { options.logFile = v; }},
        {"--sysfs-root", [&](const std::string& v) { options.sysRoot = v; }},
        {"--dev-root", [&](const std::string& v) { options.devRoot = v; }},
        {"--sip", [&](const std::string& v) { options.sipFolder = v; }},
        {"--account", [&](const std::string& v) { options.sipAccount = v; }},
        {"--sip-listen", [&](const std::string& v) { options.sipListen = v; }},
        {"--sip-ctrl", [&](const std::string& v) { options.sipControl = v; }},
        {"--contacts", [&](const std::string& v) { options.contactsFile = v; }},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const auto* option = std::find_if(std::begin(valued), std::end(valued),
                                          [&](const auto& entry) { return arg == entry.first; });
        if (option == std::end(valued)) {
            problem = "unknown argument " + arg;
            return std::nullopt;
        }
        if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
            problem = arg + " needs a value";
            return std::nullopt;
        }
        option->second(arguments[++i]);
    }
    problem = SipProblem(options);
    if (!problem.empty()) return std::nullopt;
    return options;
}

std::filesystem::path ConfigFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute()) {
        return std::filesystem::path(xdgConfigHome) / "corvane";
    }
    if (home && *home) return std::filesystem::path(home) / ".config" / "corvane";
    return {};
}

}  // namespace program
