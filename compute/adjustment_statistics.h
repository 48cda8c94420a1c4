// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of an adjustment, from one settings value: the risks chosen, and the
// figures that follow from them by the normal and χ² distributions.
//
// Baarda's tests of single observations (the w-test) and the global test of the model:
//   α0    the risk of rejecting a sound observation by its w-test (two-sided): 0.1 %;
//   power the chance that a blunder of the minimal detectable size is found: 80 %;
//   α     the risk of failing the global test with sound data: 5 %.
// They give the critical value of |w|, the normal quantile of 1 − α0/2 (3.29 for 0.1 %);
// the non-centrality δ0, that critical value plus the normal quantile of the power (4.13),
// the mean of w that a blunder must cause to be found with that power; and the global
// test's bound, the χ² quantile of 1 − α with the redundancy's degrees of freedom.
//
// α and α0 are not coupled as Baarda's B-method couples them (the global test given the
// same power at the same δ0): that α grows with the redundancy, 0.1 % at one degree of
// freedom, 3.4 % at nine, 40 % at a hundred, 68 % at a thousand, and a global test failed
// two times in three with sound data says nothing. The global test here asks whether the
// data agree with the model at the usual 5 %; the w-tests look for single blunders at a
// risk small enough that among a hundred sound sights one is rejected one time in ten.

#include <optional>

namespace compute {

struct TestSettings {
  long double alpha0 = 0.001L; // the w-test's risk, two-sided
  long double power = 0.80L;   // the w-test's power against the minimal detectable blunder
  long double alpha = 0.05L;   // the global test's risk

  bool operator==(const TestSettings &) const = default;
};

struct TestFigures {
  long double wCritical = 0; // |w| beyond it rejects the observation
  long double delta0 = 0;    // the non-centrality of the minimal detectable blunder
};

// The settings' figures (two normal quantiles; the default settings' computed once).
// Settings of no risk in (0, 1) have none: the figures are NaN.
TestFigures FiguresOf(const TestSettings &settings);

// The figures of the default settings, computed once.
const TestFigures &DefaultTestFigures();

struct GlobalTest {
  long double value = 0; // Ω = vᵀPv (σ0 = 1)
  long double bound = 0; // the χ² quantile of 1 − α with the redundancy's degrees
  bool passed = false;   // value ≤ bound
};

// The global test of Ω with `redundancy` degrees of freedom; none without redundancy. The
// bounds of the default α up to 256 degrees are computed once, on the first call.
std::optional<GlobalTest> GlobalTestOf(long double omega, int redundancy,
                                       const TestSettings &settings);

} // namespace compute
