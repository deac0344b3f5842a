// The console report of Google Benchmark, plus a closing table that holds
// every benchmark BM_X against its bare work BM_X_Bare: the ratio of their
// times (medians when the run has repetitions), and the goal where there is one.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal.
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  void PrintRatios(std::ostream& out) const;

 private:
  // Time per iteration in nanoseconds, by benchmark name.
  std::map<std::string, double> times_;
};
