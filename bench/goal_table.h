#pragma once
// The benchmarks' figures held against this project's goals, printed as a
// short table after the run, so that a regression shows in review.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// The console's output as usual, and every run kept for the table.
class GoalTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::map<std::string, Run>& Runs() const { return runs_; }

private:
    std::map<std::string, Run> runs_;  // by benchmark name
};

struct Goal {
    const char* figure;     // what is measured, as a reader says it
    const char* benchmark;  // the run it comes from ("" for a figure measured apart)
    const char* goalText;   // as the goal is written
    const char* unit;
    double limit;
    bool atMost;  // true: the figure must stay at or below the limit
    // The figure in `unit`, from the run.
    double (*measure)(const benchmark::BenchmarkReporter::Run&);
};

// The project's goals, in the table's order.
const std::vector<Goal>& Goals();

// One line of the table: the figure, its goal, what was measured and
// whether it meets the goal ("not run" when the benchmark was filtered out).
struct GoalRow {
    std::string figure;
    std::string goal;
    std::string measured;
    std::string verdict;
};

GoalRow RowFor(const Goal& goal, std::optional<double> measured);
std::optional<double> Measured(const Goal& goal, const std::map<std::string, benchmark::BenchmarkReporter::Run>& runs);
void PrintGoalTable(std::ostream& out, const std::vector<GoalRow>& rows);

}  // namespace bench
