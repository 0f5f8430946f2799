// corvane: the companion on Linux. The handset on hidraw, the in-process
// desktop as the window system, settings and files in the user's
// configuration folder (main/program/linux_program.h).

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "main/program/linux_program.h"
#include "main/program/program_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string problem;
    auto options = program::ParseProgramOptions(arguments, CORVANE_RESOURCE_DIR, problem);
    if (!options) {
        std::cerr << "corvane: " << problem << "\n" << program::kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << program::kUsage;
        return 0;
    }
    if (options->folder.empty()) {
        options->folder = program::ConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        if (options->folder.empty()) {
            std::cerr << "corvane: no HOME and no XDG_CONFIG_HOME: name a folder with --config\n";
            return 2;
        }
    }
    return program::RunLinuxProgram(*options);
}
