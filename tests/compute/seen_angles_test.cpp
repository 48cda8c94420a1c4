// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The angles the routine's station sees A, B and C under, against the angles it was
// asked for: back within its guards where the figure is sound, the other half turn where
// its formula repeats, far off near 0 and 200 grads, and on A at exactly 0 and 200.
#include "compute/resection.h"
#include "compute/seen_angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace compute;

namespace {

// The window's stored points, and the points of the station probe.
constexpr int kStored[6] = {74, 122, 328, 74, 496, 166};
constexpr int kProbe[6] = {100, 150, 300, 90, 496, 166};

ResectionInput Input(const int (&p)[6], long double alfa, long double beta) {
  return ResectionInput{p[0], p[1], p[2], p[3], p[4], p[5], alfa, beta};
}

struct Case {
  const char *name;
  ResectionInput in;
  bool sees;                 // the routine's station sees the angles asked for
  KnownPoint on;             // the known point it stands on
  double seenAlfa, seenBeta; // what it sees, to a hundredth
};

class RoutineStation : public ::testing::TestWithParam<Case> {};

TEST_P(RoutineStation, SeesWhatItSees) {
  const Case &k = GetParam();
  const ResectionResult r = SolveResection(k.in);
  EXPECT_EQ(SeesTheAngles(r.XP, r.YP, k.in), k.sees);
  EXPECT_EQ(KnownPointAt(r.XP, r.YP, k.in), k.on);
  const SeenAngles seen = AnglesSeenFrom(r.XP, r.YP, k.in);
  EXPECT_NEAR(double(seen.alfa), k.seenAlfa, 0.005);
  EXPECT_NEAR(double(seen.beta), k.seenBeta, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RoutineStation,
    ::testing::Values(
        // The stored figure: the guards leave the station half a pixel off, seeing
        // 50 and 30 back to within a tenth of a grad.
        Case{"StoredFigure", Input(kStored, 50, 30), true, KnownPoint::None, 50.05, 30.04},
        // The formula repeats every 200 grads: 250 draws the station of 50.
        Case{"HalfTurnOn", Input(kStored, 250, 30), false, KnownPoint::None, 49.95, 29.96},
        Case{"Quarter", Input(kStored, 100, 30), true, KnownPoint::None, 100.03, 30.02},
        Case{"QuarterHalfTurnOn", Input(kStored, 300, 30), false, KnownPoint::None, 99.97, 29.98},
        // Near 200 the guards move the station by ten pixels: beta is off by a grad.
        Case{"NearHalfTurn", Input(kStored, 199, 30), false, KnownPoint::None, 199.09, 28.92},
        Case{"NearFullTurn", Input(kStored, 399, 30), false, KnownPoint::None, 198.87, 31.33},
        // Exactly 0 and 200: the station falls on A.
        Case{"ZeroOnA", Input(kProbe, 0, 30), false, KnownPoint::A, 0, 21.10},
        Case{"HalfTurnOnA", Input(kProbe, 200, 30), false, KnownPoint::A, 0, 21.10},
        Case{"OneGrad", Input(kProbe, 1, 30), false, KnownPoint::None, 200.92, 29.30},
        Case{"HalfTurnAndOne", Input(kProbe, 201, 30), false, KnownPoint::None, 201.12, 30.82},
        // C seen on the far side of B: beta comes out a half turn away.
        Case{"BetaHalfTurnOff", ResectionInput{265, 222, 300, 90, 496, 166, 50, 30}, false,
             KnownPoint::None, 50.10, 229.63}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(SeenAngles, DifferencesWrapOnTheFullTurn) {
  EXPECT_NEAR(double(TurnDifference(399.75L, 0.25L)), 0.5, 1e-12);
  EXPECT_NEAR(double(TurnDifference(0.25L, 399.75L)), 0.5, 1e-12);
  EXPECT_NEAR(double(TurnDifference(250, 50)), 200, 1e-12);
  EXPECT_NEAR(double(TurnDifference(-10, 30)), 40, 1e-12);
  // Half a grad is still the same angle; more is not.
  const ResectionInput in = Input(kStored, 50, 30);
  const ResectionResult r = SolveResection(in);
  const SeenAngles seen = AnglesSeenFrom(r.XP, r.YP, in);
  ResectionInput asked = in;
  asked.alfa = seen.alfa + 0.49L;
  EXPECT_TRUE(SeesTheAngles(r.XP, r.YP, asked));
  asked.alfa = seen.alfa + 0.51L;
  EXPECT_FALSE(SeesTheAngles(r.XP, r.YP, asked));
  asked.alfa = seen.alfa - 399.6L;
  EXPECT_TRUE(SeesTheAngles(r.XP, r.YP, asked));
}

TEST(SeenAngles, OnAKnownPointWithinAPixel) {
  const ResectionInput in = Input(kStored, 50, 30);
  EXPECT_EQ(KnownPointAt(74.7L, 122.7L, in), KnownPoint::A);
  EXPECT_EQ(KnownPointAt(74.8L, 122.7L, in), KnownPoint::None);
  EXPECT_EQ(KnownPointAt(328, 74.99L, in), KnownPoint::B);
  EXPECT_EQ(KnownPointAt(495.5L, 166, in), KnownPoint::C);
  EXPECT_FALSE(SeesTheAngles(328, 74, in));
}

} // namespace
