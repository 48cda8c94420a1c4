// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/grad.h"
#include "compute/resection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace compute;

namespace {

struct AzimuthCase {
  const char *name;
  long double dx, dy;
  long double exact; // the form used for B to A
  long double plain; // the form used for B to C
};

class AzimuthRule : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(AzimuthRule, GivesBothForms) {
  const AzimuthCase &c = GetParam();
  EXPECT_EQ(Azimuth(c.dx, c.dy, AzimuthForm::Exact), c.exact);
  EXPECT_EQ(Azimuth(c.dx, c.dy, AzimuthForm::Plain), c.plain);
}

// The arctangent as the rule forms it: dx over dy + 0.001, rounded to double at the call.
long double T(long double dx, long double dy) {
  return GradArcTan(static_cast<double>(dx / (dy + 0.001L)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AzimuthRule,
    ::testing::Values(AzimuthCase{"FirstQuadrant", 3, 4, T(3, 4), T(3, 4)},
                      AzimuthCase{"RightAndUp", 3, -4, T(3, -4) + 200, T(3, -4) + 200},
                      AzimuthCase{"LeftAndUp", -3, -4, T(-3, -4) + 200, T(-3, -4) + 200},
                      AzimuthCase{"LeftAndDown", -3, 4, T(-3, 4) + 400, T(-3, 4) + 400},
                      AzimuthCase{"LevelToTheRight", 5, 0, 100, T(5, 0)},
                      AzimuthCase{"LevelToTheLeft", -5, 0, 300, T(-5, 0)},
                      AzimuthCase{"StraightUp", 0, -7, 200, 200},
                      AzimuthCase{"StraightDown", 0, 7, 0, 0},
                      AzimuthCase{"SamePoint", 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AzimuthRule, LevelSightKeepsItsArctangentInThePlainForm) {
  EXPECT_LT(Azimuth(5, 0, AzimuthForm::Plain), 100);
  EXPECT_GT(Azimuth(5, 0, AzimuthForm::Plain), 99.98);
  EXPECT_GT(Azimuth(-5, 0, AzimuthForm::Plain), -100);
  EXPECT_LT(Azimuth(-5, 0, AzimuthForm::Plain), -99.98);
}

ResectionInput Input(int xA, int yA, int xB, int yB, int xC, int yC, long double alfa,
                     long double beta) {
  return ResectionInput{xA, yA, xB, yB, xC, yC, alfa, beta};
}

TEST(SolveResection, AOnBPutsTheStationOnA) {
  const ResectionResult r = SolveResection(Input(100, 80, 100, 80, 300, 200, 50, 30));
  EXPECT_EQ(r.AB, 0);
  EXPECT_EQ(r.VI, 0);
  EXPECT_EQ(r.EME, 0);
  EXPECT_EQ(r.AP, 0);
  EXPECT_EQ(r.XP, 100);
  EXPECT_EQ(r.YP, 80);
}

TEST(SolveResection, BOnCPutsTheSecondStationOnC) {
  const ResectionResult r = SolveResection(Input(10, 20, 300, 200, 300, 200, 50, 30));
  EXPECT_EQ(r.BC, 0);
  EXPECT_EQ(r.EME, r.AB * GradSin(30) / 0.001L);
  EXPECT_EQ(r.CP, 0);
  EXPECT_EQ(r.nXP, 300);
  EXPECT_EQ(r.nYP, 200);
}

TEST(SolveResection, ZeroAlfaLeavesTheGuardAsDivisor) {
  const ResectionResult r = SolveResection(Input(74, 122, 328, 74, 496, 166, 0, 30));
  EXPECT_EQ(r.EME, r.AB * GradSin(30) / 0.001L);
  EXPECT_EQ(r.AP, GradSin(static_cast<double>(r.ANG)) * r.AB / 0.001L);
}

TEST(SolveResection, ZeroBetaLeavesTheGuardAsDivisor) {
  const ResectionResult r = SolveResection(Input(74, 122, 328, 74, 496, 166, 50, 0));
  EXPECT_EQ(r.EME, 0);
  EXPECT_EQ(r.CP, std::fabs(GradSin(static_cast<double>(r.ENE - r.ANG)) * r.BC / 0.001L));
}

// A level with B and C straight above B give an angle sum of exactly 200; the extended
// pi makes its sine a tiny negative number, so the angle at A ends at exactly 200.
TEST(SolveResection, AngleSumOfExactlyTwoHundred) {
  const ResectionResult r = SolveResection(Input(300, 300, 100, 300, 100, 200, 50, 50));
  EXPECT_EQ(r.VI, 100);
  EXPECT_EQ(r.DV, 200);
  EXPECT_EQ(r.NI, 100);
  EXPECT_EQ(r.ENE, 200);
  EXPECT_EQ(r.ANG, 200);
  EXPECT_EQ(r.LI, 300);
  EXPECT_EQ(r.AZ, 100);
  EXPECT_EQ(r.AZ2, 500);
  EXPECT_EQ(r.AzCP, 400);
  EXPECT_LT(r.AP, 0);
}

TEST(SolveResection, NegativeAngleAtBRaisesTheAngleSum) {
  // C left of A as seen from B: DV < VI.
  const ResectionResult r = SolveResection(Input(100, 300, 200, 100, 300, 300, 50, 30));
  EXPECT_LT(r.NI, 0);
  EXPECT_GT(r.ENE, 400 - 50 - 30);
}

TEST(SolveResection, AzimuthsAtExactlyFourHundredStay) {
  // B straight below A: VI = 200, so LI = 400 is left as it is.
  const ResectionResult r = SolveResection(Input(100, 100, 100, 300, 300, 300, 50, 30));
  EXPECT_EQ(r.VI, 200);
  EXPECT_EQ(r.LI, 400);
}

struct SolverFault {
  const char *name;
  ResectionInput input;
  const char *message;
};

class SolverFaults : public ::testing::TestWithParam<SolverFault> {};

TEST_P(SolverFaults, Throw) {
  try {
    SolveResection(GetParam().input);
    FAIL() << "no error";
  } catch (const FloatingPointError &e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// With C 1833 pixels right of B, this alfa makes GradSin(alfa) * BC exactly the extended
// -0.001, so the guarded divisor of EME meets zero.
const long double kAlfaZeroingEme = -0x1.235851705c27dp-15;

INSTANTIATE_TEST_SUITE_P(
    Table, SolverFaults,
    ::testing::Values(
        SolverFault{"InfiniteAlfa", Input(0, 0, 100, 0, 200, 50, kInf, 30),
                    "Invalid floating point operation"},
        SolverFault{"NaNBeta", Input(0, 0, 100, 0, 200, 50, 50, kNaN),
                    "Invalid floating point operation"},
        SolverFault{"AngleSumBeyondDouble", Input(0, 0, 100, 0, 200, 50, -1.7e308L, -1.7e308L),
                    "Floating point overflow"},
        SolverFault{"EmeDivisorZero", Input(0, 0, 100, 100, 1933, 100, kAlfaZeroingEme, 30),
                    "Floating point division by zero"},
        SolverFault{"EmeZeroOverZero", Input(0, 0, 100, 100, 1933, 100, kAlfaZeroingEme, 0),
                    "Invalid floating point operation"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(IsWeakAngleSum, WithinTenGradsOfAMultipleOfTwoHundred) {
  EXPECT_TRUE(IsWeakAngleSum(200));
  EXPECT_TRUE(IsWeakAngleSum(0));
  EXPECT_TRUE(IsWeakAngleSum(395));
  EXPECT_TRUE(IsWeakAngleSum(209.9L));
  EXPECT_FALSE(IsWeakAngleSum(210.1L));
  EXPECT_FALSE(IsWeakAngleSum(100));
  EXPECT_FALSE(IsWeakAngleSum(-150));
}
