// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/adjustment_statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/policies/policy.hpp>

#include <limits>

namespace compute {

namespace {

// Out-of-range arguments give NaN rather than throw: the callers check their figures.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

bool Risk(long double p) { return p > 0 && p < 1; }

} // namespace

TestFigures FiguresOf(const TestSettings &settings) {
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

const TestFigures &DefaultTestFigures() {
  static const TestFigures figures = FiguresOf(TestSettings{});
  return figures;
}

std::optional<GlobalTest> GlobalTestOf(long double omega, int redundancy,
                                       const TestSettings &settings) {
  if (redundancy <= 0)
    return std::nullopt;
  GlobalTest t;
  t.value = omega;
  // Computed at each call, a few microseconds: measured, no dearer than one factorisation
  // of a five-target design, and a cache would be state in a pure function.
  t.bound = Risk(settings.alpha)
                ? boost::math::quantile(
                      boost::math::chi_squared_distribution<long double, Quiet>(redundancy),
                      1 - settings.alpha)
                : std::numeric_limits<long double>::quiet_NaN();
  t.passed = omega <= t.bound;
  return t;
}

} // namespace compute
