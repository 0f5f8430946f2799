// Runs the benchmarks, then prints their figures against the project's
// goals. The memory figure is the peak resident set of corvane-sim running
// an example call in a process of its own, so that the benchmarks' own data
// (a hundred thousand contacts) does not count. It is taken first: a child's
// peak counts what it shared with this process before it started
// corvane-sim, which is least before any benchmark ran, so the figure is an
// upper bound.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "goal_table.h"

namespace {

std::optional<double> CorvaneSimPeakMegabytes() {
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // The transcript is not wanted, only the process's memory.
        std::freopen("/dev/null", "w", stdout);
        execl(CORVANE_SIM_PATH, CORVANE_SIM_PATH, "--script", CORVANE_SOURCE_DIR "/examples/typical-call.txt",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "corvane-sim did not run the example to its end (status " << status << ")\n";
        return std::nullopt;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<double> peakMegabytes = CorvaneSimPeakMegabytes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<bench::GoalRow> rows;
    for (const bench::Goal& goal : bench::Goals()) {
        const auto measured = goal.measure ? bench::Measured(goal, reporter.Runs()) : peakMegabytes;
        rows.push_back(bench::RowFor(goal, measured));
    }
    bench::PrintGoalTable(std::cout, rows);
    return 0;
}
