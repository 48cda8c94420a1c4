// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/adjustment_statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/policies/policy.hpp>

#include <array>
#include <cstddef>
#include <limits>

namespace compute {

namespace {

// Out-of-range arguments give NaN rather than throw: the callers check their figures.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

bool Risk(long double p) { return p > 0 && p < 1; }

// The global test's bound at the usual risk, the χ² quantile of 1 − α with k degrees.
long double ChiSquaredBound(int redundancy, long double alpha) {
  if (!Risk(alpha))
    return std::numeric_limits<long double>::quiet_NaN();
  return boost::math::quantile(
      boost::math::chi_squared_distribution<long double, Quiet>(redundancy), 1 - alpha);
}

// The bounds of the default α for the redundancies of most stations, computed once (the
// first call, a millisecond): a quantile costs as much as the rest of a five-target
// adjustment.
constexpr int kTabledRedundancies = 256;
long double DefaultBound(int redundancy) {
  static const std::array<long double, kTabledRedundancies + 1> bounds = [] {
    std::array<long double, kTabledRedundancies + 1> b{};
    for (int k = 1; k <= kTabledRedundancies; ++k)
      b[static_cast<std::size_t>(k)] = ChiSquaredBound(k, TestSettings{}.alpha);
    return b;
  }();
  return bounds[static_cast<std::size_t>(redundancy)];
}

TestFigures Figures(const TestSettings &settings) {
  if (!Risk(settings.alpha0) || !Risk(settings.power)) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    return {nan, nan};
  }
  const boost::math::normal_distribution<long double, Quiet> normal;
  TestFigures f;
  f.wCritical = boost::math::quantile(normal, 1 - settings.alpha0 / 2);
  f.delta0 = f.wCritical + boost::math::quantile(normal, settings.power);
  return f;
}

} // namespace

TestFigures FiguresOf(const TestSettings &settings) {
  return settings == TestSettings{} ? DefaultTestFigures() : Figures(settings);
}

const TestFigures &DefaultTestFigures() {
  static const TestFigures figures = Figures(TestSettings{});
  return figures;
}

std::optional<GlobalTest> GlobalTestOf(long double omega, int redundancy,
                                       const TestSettings &settings) {
  if (redundancy <= 0)
    return std::nullopt;
  GlobalTest t;
  t.value = omega;
  t.bound = settings.alpha == TestSettings{}.alpha && redundancy <= kTabledRedundancies
                ? DefaultBound(redundancy)
                : ChiSquaredBound(redundancy, settings.alpha);
  t.passed = omega <= t.bound;
  return t;
}

} // namespace compute
