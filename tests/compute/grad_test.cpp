// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/grad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace compute;

namespace {

struct GradCase {
  const char *name;
  double (*function)(double);
  double argument;
  double expected;
  double tolerance; // 0: exact
};

class GradFunctions : public ::testing::TestWithParam<GradCase> {};

TEST_P(GradFunctions, Give) {
  const GradCase &c = GetParam();
  const double got = c.function(c.argument);
  if (c.tolerance == 0)
    EXPECT_EQ(got, c.expected);
  else
    EXPECT_NEAR(got, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradFunctions,
    ::testing::Values(GradCase{"ArcTanOfOneIsFifty", GradArcTan, 1, 50, 1e-13},
                      GradCase{"ArcTanOfZeroIsExactlyZero", GradArcTan, 0, 0, 0},
                      GradCase{"ArcTanOfMinusOne", GradArcTan, -1, -50, 1e-13},
                      GradCase{"ArcTanOfHugeIsHundred", GradArcTan, 1e300, 100, 0},
                      GradCase{"SinOfHundredIsOne", GradSin, 100, 1, 1e-15},
                      GradCase{"SinOfFifty", GradSin, 50, std::sqrt(0.5), 1e-15},
                      GradCase{"SinOfThreeHundred", GradSin, 300, -1, 1e-15},
                      GradCase{"SinOfFourHundredIsZero", GradSin, 400, 0, 1e-17},
                      GradCase{"CosOfTwoHundredIsMinusOne", GradCos, 200, -1, 1e-15},
                      GradCase{"CosOfZeroIsExactlyOne", GradCos, 0, 1, 0},
                      GradCase{"SinBeyondRangeIsZero", GradSin, 1e30, 0, 0},
                      GradCase{"CosBeyondRangeIsZero", GradCos, -1e30, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The extended pi lies above pi, so the sine of 200 grads is a tiny negative number; the
// solver's sign test depends on it.
TEST(GradSin, OfTwoHundredIsTinyAndNegative) {
  const double s = GradSin(200);
  EXPECT_LT(s, 0);
  EXPECT_GT(s, -1e-18);
}

TEST(GradSin, NonFiniteAngleIsInvalidOperation) {
  EXPECT_THROW(GradSin(std::numeric_limits<double>::infinity()), FloatingPointError);
  EXPECT_THROW(GradCos(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
  EXPECT_THROW(GradArcTan(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
}

} // namespace
