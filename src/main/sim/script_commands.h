#pragma once
// The script language's commands, in one table: each command's words, its
// arguments and a line of help, and the function that runs it. The runner
// dispatches through it, usage messages come from it, and the interactive
// simulator lists it for :help.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/sim/sim_world.h"

namespace sim {

// One line of a script on its way through a command.
struct CommandCall {
    SimWorld& world;
    const std::vector<std::string>& words;  // the whole line, the command's words first
    std::string error;   // why the line was refused; empty: its usage says it
    bool stuck = false;  // refused because the world can make no progress
};

struct ScriptCommand {
    std::string_view name;       // the words that select it: "skype call-in"
    std::string_view arguments;  // "<id> <handle> [<name>]"; empty for none
    std::string_view help;       // one line
    bool (*run)(CommandCall& call);  // false for a line it refuses
};

// Sets call.error and returns false, for a handler's refusals.
bool Refuse(CommandCall& call, std::string reason);

std::span<const ScriptCommand> ScriptCommands();

// "skype call-in <id> <handle> [<name>]".
std::string Usage(const ScriptCommand& command);

// Runs one line through the command its first words name (the one with the
// most words). False with the reason in call.error for a line no command
// takes or the command refuses.
bool RunCommand(CommandCall& call);

}  // namespace sim
