// RunTimesReporter: the console reporter that also keeps each benchmark's real time per iteration
// under its full name ("pack/4096", "pageTable"), so a program can print how its layer compares
// with the bare calls it stands on.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class RunTimesReporter : public benchmark::ConsoleReporter {
 public:
  RunTimesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of `layer` over the time of `floor`; nothing when either did not run.
  std::optional<double> ratio(const std::string& layer, const std::string& floor) const {
    const auto a = times_.find(layer);
    const auto b = times_.find(floor);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return std::nullopt;
    return a->second / b->second;
  }

 private:
  std::map<std::string, double> times_;
};
