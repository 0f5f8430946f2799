#pragma once
// The program on Linux from start to end: its folder and files, the Linux
// backends, the log, the client peer, the application core, and an orderly
// end on SIGINT or SIGTERM with every thread joined.

#include "main/program/program_options.h"

namespace program {

// Returns the process's exit code.
int RunLinuxProgram(const ProgramOptions& options);

}  // namespace program
