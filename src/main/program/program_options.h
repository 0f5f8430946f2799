#pragma once
// The command line of the Linux program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace program {

struct ProgramOptions {
    bool help = false;
    // Settings, language files, tones and the registry file; empty: the
    // user's configuration folder (ConfigFolder).
    std::filesystem::path folder;
    // Where the default files come from.
    std::filesystem::path resources;
    std::string logFile;  // empty: the standard error stream only
    // For tests: a sysfs and /dev of their own.
    std::filesystem::path sysRoot = "/sys";
    std::filesystem::path devRoot = "/dev";

    // The SIP phone as the call client: baresip started with its
    // configuration in sipFolder, or a running one whose TCP control listens
    // at sipControl ("HOST:PORT"); neither: no client.
    std::filesystem::path sipFolder;
    std::string sipAccount;  // the line of baresip's accounts file
    std::string sipListen;   // baresip's SIP address, e.g. 127.0.0.1:5060
    std::string sipControl;
    std::filesystem::path contactsFile;  // handles, SIP addresses and names
};

// nullopt, with `problem` naming the argument, for an unknown argument, one
// without its value, or SIP options that do not go together.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& defaultResources, std::string& problem);

// $XDG_CONFIG_HOME/corvane, or ~/.config/corvane when that is unset or not
// absolute (as the XDG base directory rules say); empty without a home.
std::filesystem::path ConfigFolder(const char* xdgConfigHome, const char* home);

extern const char kUsage[];

}  // namespace program
