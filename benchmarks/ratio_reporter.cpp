/*
 * Passes finished runs on to the console report and keeps one time per benchmark function in
 * times_. PrintRatios pairs those times by name, so it has to be called after the benchmarks have
 * run.
 */
#include "benchmarks/ratio_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr const char* kBare = "_Bare";

// The ratios the hot paths are held to.
double GoalOf(const std::string& name) {
  if (name == "BM_RedrawScene") return 2;
  if (name == "BM_BattleWindow") return 5;
  if (name == "BM_WholeDemo") return 3;
  // Zero means no goal, and PrintRatios then leaves the verdict out.
  return 0;
}

double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  // Benchmarks report in different units, so times are brought to one: 2.5 ms / 1e3 * 1e9 =
  // 2,500,000 ns.
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

}  // namespace

RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // The function name alone carries no suffix such as /manual_time, so appending _Bare finds the
    // partner; runs differing only in arguments share one entry, the last kept.
    const std::string name = run.run_name.function_name;
    // One run on its own, or the median of repeated runs.
    if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1) ||
        (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
      times_[name] = Nanoseconds(run);
    }
  }
}

void RatioReporter::PrintRatios(std::ostream& out) const {
  out << "\nAgainst the bare work (time / bare time):\n";
  for (const auto& [name, time] : times_) {
    if (name.ends_with(kBare)) continue;
    const auto bare = times_.find(name + kBare);
    // A benchmark filtered out or failed has no entry, and a zero bare time cannot be divided by.
    if (bare == times_.end() || bare->second <= 0) continue;
    char line[160];
    const double goal = GoalOf(name);
    if (goal > 0) {
      std::snprintf(line, sizeof line, "  %-26s %10.3f us / %10.3f us = %7.2fx   goal <= %.0fx: %s\n", name.c_str(), time / 1e3,
                    bare->second / 1e3, time / bare->second, goal, time / bare->second <= goal ? "met" : "missed");
    } else {
      std::snprintf(line, sizeof line, "  %-26s %10.3f us / %10.3f us = %7.2fx\n", name.c_str(), time / 1e3,
                    bare->second / 1e3, time / bare->second);
    }
    out << line;
  }
}
