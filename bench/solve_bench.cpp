// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One solve against its floor: the same extended trigonometric calls on the same
// arguments, without the rest of the construction.
#include "compute/grad.h"
#include "compute/resection.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const compute::ResectionInput kInput{74, 122, 328, 74, 496, 166, 50, 30};

void BM_SolveResection(benchmark::State &state) {
  for (auto _ : state) {
    compute::ResectionInput in = kInput;
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(compute::SolveResection(in));
  }
}

// The grad calls of one solve: 2 arctangents for the azimuths, 1 for the angle at A,
// 7 sines and 4 cosines... as the solver makes them, on the same arguments.
void BM_TrigFloor(benchmark::State &state) {
  const compute::ResectionResult r = compute::SolveResection(kInput);
  const double a = (double)kInput.alfa, b = (double)kInput.beta;
  const double atanArgs[3] = {(double)((74.0L - 328) / (122.0L - 74 + 0.001L)),
                              (double)((496.0L - 328) / (166.0L - 74 + 0.001L)), 0.5};
  const double sinArgs[9] = {b,
                             a,
                             (double)r.ENE,
                             (double)(r.ANG + a),
                             a,
                             (double)((r.ENE - r.ANG) + b),
                             b,
                             (double)r.AzCP,
                             (double)r.AZ};
  const double cosArgs[4] = {(double)r.ENE, (double)r.AzCP, (double)r.AZ, (double)r.AZ2};
  const double sin2 = (double)r.AZ2;
  for (auto _ : state) {
    double sum = 0;
    for (double x : atanArgs) {
      benchmark::DoNotOptimize(x);
      sum += compute::GradArcTan(x);
    }
    for (double x : sinArgs) {
      benchmark::DoNotOptimize(x);
      sum += compute::GradSin(x);
    }
    for (double x : cosArgs) {
      benchmark::DoNotOptimize(x);
      sum += compute::GradCos(x);
    }
    benchmark::DoNotOptimize(sin2);
    sum += compute::GradSin(sin2);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_SolveResection)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TrigFloor)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the ratio of the two medians after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.aggregate_name == "median") {
        if (run.benchmark_name().find("BM_SolveResection") == 0)
          solve_ = run.GetAdjustedCPUTime();
        else if (run.benchmark_name().find("BM_TrigFloor") == 0)
          floor_ = run.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (solve_ > 0 && floor_ > 0)
      std::printf("ratio solve_vs_trig_floor %.3f\n", solve_ / floor_);
  }

private:
  double solve_ = 0, floor_ = 0;
};

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
