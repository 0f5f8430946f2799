#include "goal_table.h"

#include <cstdio>
#include <iomanip>

namespace bench {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

double Seconds(double adjusted, benchmark::TimeUnit unit) { return adjusted / benchmark::GetTimeUnitMultiplier(unit); }

double CpuMs(const Run& run) { return Seconds(run.GetAdjustedCPUTime(), run.time_unit) * 1e3; }
double CpuUs(const Run& run) { return Seconds(run.GetAdjustedCPUTime(), run.time_unit) * 1e6; }

double Counter(const Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? -1.0 : found->second.value;
}

double ItemsPerSecond(const Run& run) { return Counter(run, "items_per_second"); }
double WakeupsPerSecond(const Run& run) { return Counter(run, "wakeups_per_second"); }

std::string Format(double value, const char* unit) {
    char text[64];
    if (value >= 10000) {
        std::snprintf(text, sizeof text, "%.0f %s", value, unit);
    } else {
        std::snprintf(text, sizeof text, "%.3g %s", value, unit);
    }
    return text;
}

}  // namespace

void GoalTableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) runs_[run.benchmark_name()] = run;
    }
}

const std::vector<Goal>& Goals() {
    static const std::vector<Goal> kGoals = {
        {"key report to its mode's handler, CPU per short press", "BM_ShortPressToMode", "< 0.2 ms", "ms", 0.2, true,
         CpuMs},
        {"full frame drawn and packed", "BM_FullScreenDrawAndPack", "< 15 us", "us", 15, true, CpuUs},
        {"notifications parsed per second", "BM_ParseTypicalMix", ">= 1,000,000 /s", "/s", 1e6, false,
         ItemsPerSecond},
        {"100,000 contacts loaded", "BM_LoadContacts/100000", "< 300 ms", "ms", 300, true, CpuMs},
        {"peak memory (RSS) of corvane-sim through a call", "", "< 10 MB", "MB", 10, true, nullptr},
        {"wake-ups per second of an idle companion", "BM_IdleMinute", "<= 1 /s", "/s", 1, true, WakeupsPerSecond},
    };
    return kGoals;
}

std::optional<double> Measured(const Goal& goal, const std::map<std::string, Run>& runs) {
    const auto found = runs.find(goal.benchmark);
    if (goal.measure == nullptr || found == runs.end()) return std::nullopt;
    const double value = goal.measure(found->second);
    if (value < 0) return std::nullopt;
    return value;
}

GoalRow RowFor(const Goal& goal, std::optional<double> measured) {
    GoalRow row{goal.figure, goal.goalText, "not run", "-"};
    if (!measured) return row;
    row.measured = Format(*measured, goal.unit);
    const bool met = goal.atMost ? *measured <= goal.limit : *measured >= goal.limit;
    row.verdict = met ? "met" : "MISSED";
    return row;
}

void PrintGoalTable(std::ostream& out, const std::vector<GoalRow>& rows) {
    out << "\n| figure | goal | measured | |\n|---|---|---|---|\n";
    for (const GoalRow& row : rows) {
        out << "| " << row.figure << " | " << row.goal << " | " << row.measured << " | " << row.verdict << " |\n";
    }
}

}  // namespace bench
