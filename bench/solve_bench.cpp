// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One solve against its floor: the very calls to the grad functions that the solve makes,
// on the very arguments, recorded from a solve (the linker routes the solver's calls
// through the recorders below) and replayed without the rest of the construction.
#include "compute/grad.h"
#include "compute/resection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

enum class Grad { Sin, Cos, ArcTan };
struct Call {
  Grad function;
  long double argument;
};
bool recording = false;
std::vector<Call> recorded;

} // namespace

// The solver's calls, wrapped at link time (-Wl,--wrap): recorded while asked for,
// passed on always.
extern "C" {
long double __real__ZN7compute9GradSinOfEe(long double);
long double __real__ZN7compute9GradCosOfEe(long double);
long double __real__ZN7compute12GradArcTanOfEe(long double);
long double __wrap__ZN7compute9GradSinOfEe(long double a) {
  if (recording)
    recorded.push_back({Grad::Sin, a});
  return __real__ZN7compute9GradSinOfEe(a);
}
long double __wrap__ZN7compute9GradCosOfEe(long double a) {
  if (recording)
    recorded.push_back({Grad::Cos, a});
  return __real__ZN7compute9GradCosOfEe(a);
}
long double __wrap__ZN7compute12GradArcTanOfEe(long double r) {
  if (recording)
    recorded.push_back({Grad::ArcTan, r});
  return __real__ZN7compute12GradArcTanOfEe(r);
}
}

namespace {

const compute::ResectionInput kInput{74, 122, 328, 74, 496, 166, 50, 30};

void BM_SolveResection(benchmark::State &state) {
  for (auto _ : state) {
    compute::ResectionInput in = kInput;
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(compute::SolveResection(in));
  }
}

// The grad calls of one solve, in its order, on its arguments.
void BM_TrigFloor(benchmark::State &state) {
  recorded.clear();
  recording = true;
  compute::SolveResection(kInput);
  recording = false;
  const std::vector<Call> calls = recorded;
  state.counters["calls"] = static_cast<double>(calls.size());
  for (auto _ : state) {
    long double sum = 0;
    for (const Call &c : calls) {
      long double a = c.argument;
      benchmark::DoNotOptimize(a);
      switch (c.function) {
      case Grad::Sin:
        sum += compute::GradSinOf(a);
        break;
      case Grad::Cos:
        sum += compute::GradCosOf(a);
        break;
      case Grad::ArcTan:
        sum += compute::GradArcTanOf(a);
        break;
      }
    }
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
