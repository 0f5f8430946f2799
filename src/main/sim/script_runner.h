#pragma once
// Runs a simulator script against a simulated world.

#include <ostream>
#include <string>
#include <vector>

#include "main/sim/script.h"
#include "main/sim/sim_world.h"

namespace sim {

class ScriptRunner {
public:
    ScriptRunner(SimWorld& world, std::ostream& errors) : world_(world), errors_(errors) {}

    // Runs every line; stops at the first bad line. Returns 0 on success,
    // 2 for a bad script, 3 when the world stops making progress (the
    // program threads' states are reported). The program is stopped at the
    // end. Actions of the outside world run on the world's own thread (see
    // SimWorld::Deliver), so a line never waits for the program.
    int Run(const std::vector<ScriptLine>& lines);
    // One line of a script run in steps (the interactive simulator): runs it
    // and lets the world settle. False for a bad line (reported on the
    // error stream), or when the world can make no progress (Stuck()).
    bool RunLine(const ScriptLine& line);
    // The end of a script run in steps: lets the actions under way end and
    // stops the program. Returns as Run does.
    int Finish();
    bool Stuck() const { return stuck_; }

private:
    bool Execute(const ScriptLine& line);
    bool Fail(const std::string& message);
    bool NoProgress(const std::string& problem);
    bool FinishDeliveries();

    SimWorld& world_;
    std::ostream& errors_;
    int lineNumber_ = 0;
    bool stuck_ = false;  // the world can make no progress
};

}  // namespace sim
