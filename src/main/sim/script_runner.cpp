#include "main/sim/script_runner.h"

#include "main/sim/script_commands.h"

namespace sim {

int ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        if (!RunLine(line)) {
            if (!stuck_) world_.Stop();
            return stuck_ ? 3 : 2;
        }
    }
    return Finish();
}

bool ScriptRunner::RunLine(const ScriptLine& line) {
    lineNumber_ = line.number;
    if (stuck_ || line.words.empty() || !Execute(line)) return false;
    world_.Settle();
    return true;
}

int ScriptRunner::Finish() {
    if (stuck_ || !FinishDeliveries()) return 3;
    world_.Stop();
    return 0;
}

// The script does not wait for its deliveries line by line, only here and
// at its end; time runs on meanwhile as the script says.
bool ScriptRunner::FinishDeliveries() {
    std::string problem;
    return world_.FinishDeliveries(problem) || NoProgress(problem);
}

// The problem names every program thread's state, a line each.
bool ScriptRunner::NoProgress(const std::string& problem) {
    stuck_ = true;
    errors_ << "script line " << lineNumber_ << ": " << problem;
    return false;
}

bool ScriptRunner::Fail(const std::string& message) {
    errors_ << "script line " << lineNumber_ << ": " << message << '\n';
    return false;
}

bool ScriptRunner::Execute(const ScriptLine& line) {
    CommandCall call{world_, line.words, {}, false};
    if (RunCommand(call)) return true;
    return call.stuck ? NoProgress(call.error) : Fail(call.error);
}

}  // namespace sim
