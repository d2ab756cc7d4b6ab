#pragma once
// Runs the registered benchmarks with the console table, then hands the measured times to a
// function that prints the ratios the benchmark exists for (each against its baseline, measured
// in the same run).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace overhill::bench {

class Figures {
 public:
  // The adjusted real time of the first run whose name starts with prefix, in that benchmark's
  // time unit; 0 when it did not run.
  double Time(std::string_view prefix) const {
    for (auto& [name, time] : runs_)
      if (std::string_view(name).starts_with(prefix)) return time;
    return 0;
  }
  void Add(std::string name, double time) { runs_.emplace_back(std::move(name), time); }

 private:
  std::vector<std::pair<std::string, double>> runs_;
};

class FiguresReporter : public benchmark::ConsoleReporter {
 public:
  explicit FiguresReporter(std::function<void(const Figures&)> print) : print_(std::move(print)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) figures_.Add(r.benchmark_name(), r.GetAdjustedRealTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    print_(figures_);
  }

 private:
  std::function<void(const Figures&)> print_;
  Figures figures_;
};

// main() of a benchmark program.
inline int RunWithFigures(int argc, char** argv, std::function<void(const Figures&)> print) {
  benchmark::Initialize(&argc, argv);
  FiguresReporter reporter(std::move(print));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace overhill::bench
