#pragma once
// Child processes for the SIP phone's baresip: started with their output
// appended to a file, waited for, asked to end or killed. Process ids are
// plain numbers (0: none).

#include <string>
#include <vector>

namespace platform::posix {

// Starts `program` (searched on the PATH) with the arguments, its input
// from /dev/null and its output and errors appended to `outputFile`.
// Returns its process id, or 0 with the reason in `error`.
int StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outputFile, std::string& error);
// Blocks until the process ends; returns its wait status.
int WaitForProcess(int pid);
// Asks the process to end (SIGTERM), or ends it at once (SIGKILL).
void AskProcessToEnd(int pid);
void KillProcess(int pid);

}  // namespace platform::posix
