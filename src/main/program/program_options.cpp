#include "main/program/program_options.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace program {

const char kUsage[] =
    "usage: corvane [--config DIR] [--resources DIR] [--log-file PATH]\n"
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
    "For tests: --sysfs-root DIR and --dev-root DIR stand in for /sys and /dev.\n"
    "SIGINT or SIGTERM ends the program as its exit command does.\n";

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
