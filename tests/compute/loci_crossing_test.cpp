// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The second crossing of the two inscribed-angle loci: the true station of a resection,
// found exactly, where the routine's guards put its own a little off; on the line of A
// and B for alfa 0 or 200; none where the loci are one circle or both lines.
#include "compute/inscribed_angle.h"
#include "compute/loci_crossing.h"
#include "compute/resection.h"
#include "compute/seen_angles.h"
#include "resection_configurations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace compute;
using namespace resection_test;

namespace {

long double DistanceTo(const PlanePoint &p, long double x, long double y) {
  return std::hypot(p.x - x, p.y - y);
}

TEST(LociCrossing, IsTheTrueStationOfRandomFigures) {
  const int checked = ForEachConfiguration(2026, 300, [](const Configuration &c) {
    const auto crossing = LociCrossing(c.input);
    ASSERT_TRUE(crossing);
    EXPECT_LT(double(DistanceTo(*crossing, c.xP, c.yP)), 1e-6);
    EXPECT_TRUE(SeesTheAngles(crossing->x, crossing->y, c.input));
  });
  EXPECT_EQ(checked, 300);
}

// The window's stored figure: the routine's station stands half a pixel from the crossing.
TEST(LociCrossing, StoredFigureHalfAPixelFromTheRoutine) {
  const ResectionInput in{74, 122, 328, 74, 496, 166, 50, 30};
  const auto crossing = LociCrossing(in);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(double(crossing->x), 135.8062, 0.0001);
  EXPECT_NEAR(double(crossing->y), 384.5445, 0.0001);
  const SeenAngles seen = AnglesSeenFrom(crossing->x, crossing->y, in);
  EXPECT_NEAR(double(seen.alfa), 50, 1e-9);
  EXPECT_NEAR(double(seen.beta), 30, 1e-9);
  const ResectionResult r = SolveResection(in);
  EXPECT_NEAR(double(DistanceTo(*crossing, r.XP, r.YP)), 0.50, 0.01);
}

struct NearHalfTurn {
  long double alfa;
  double x, y;  // the crossing
  double shift; // the routine's station from it
  double sees;  // the alfa the crossing sees
};

class AlfaNearAHalfTurn : public ::testing::TestWithParam<NearHalfTurn> {};

TEST_P(AlfaNearAHalfTurn, TheGuardsMoveTheRoutinesStation) {
  const NearHalfTurn &k = GetParam();
  const ResectionInput in{100, 150, 300, 90, 496, 166, k.alfa, 30};
  const auto crossing = LociCrossing(in);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(double(crossing->x), k.x, 0.0001);
  EXPECT_NEAR(double(crossing->y), k.y, 0.0001);
  // On both loci.
  const InscribedLocus beta = InscribedAngleLocus(300, 90, 496, 166, 30);
  EXPECT_NEAR(double(DistanceTo(*crossing, beta.circle.x, beta.circle.y)),
              double(beta.circle.radius), 1e-9);
  const SeenAngles seen = AnglesSeenFrom(crossing->x, crossing->y, in);
  EXPECT_NEAR(double(seen.alfa), k.sees, 1e-9);
  EXPECT_NEAR(double(seen.beta), 30, 1e-9);
  const ResectionResult r = SolveResection(in);
  EXPECT_NEAR(double(DistanceTo(*crossing, r.XP, r.YP)), k.shift, 0.01);
}

INSTANTIATE_TEST_SUITE_P(ProbeFigure, AlfaNearAHalfTurn,
                         ::testing::Values(
                             // The line of A and B: the crossing lies between them and sees 200;
                             // the routine puts its station on A.
                             NearHalfTurn{0, 216.1836, 115.1449, 121.72, 200},
                             NearHalfTurn{200, 216.1836, 115.1449, 121.72, 200},
                             NearHalfTurn{1, 220.0801, 113.1552, 7.54, 201},
                             NearHalfTurn{201, 220.0801, 113.1552, 8.56, 201}));

TEST(LociCrossing, AtAlfaZeroLiesOnTheLineOfAAndB) {
  const auto crossing = LociCrossing({100, 150, 300, 90, 496, 166, 0, 30});
  ASSERT_TRUE(crossing);
  // (x - 100, y - 150) along (200, -60).
  EXPECT_NEAR(double((crossing->x - 100) * -60 - (crossing->y - 150) * 200), 0, 1e-9);
  // beta 0 puts it on the line of B and C instead.
  const auto other = LociCrossing({100, 150, 300, 90, 496, 166, 50, 200});
  ASSERT_TRUE(other);
  EXPECT_NEAR(double((other->x - 300) * 76 - (other->y - 90) * 196), 0, 1e-9);
}

TEST(LociCrossing, NoneWithoutASecondCrossing) {
  // Both lines: they meet at B alone.
  EXPECT_FALSE(LociCrossing({100, 150, 300, 90, 496, 166, 0, 200}));
  // A on B: no chord.
  EXPECT_FALSE(LociCrossing({300, 90, 300, 90, 496, 166, 50, 30}));
  // The angles of a point of the circle through A, B and C: the loci are that circle.
  // A, B, C and the station (60, -80) on the circle of radius 100 round the origin.
  const ResectionInput in{100, 0, 0, 100, -100, 0, 0, 0};
  const long double x = 60, y = -80;
  const long double aA = SightAzimuth(x, y, in.xA, in.yA), aB = SightAzimuth(x, y, in.xB, in.yB),
                    aC = SightAzimuth(x, y, in.xC, in.yC);
  ResectionInput onCircle = in;
  onCircle.alfa = Wrap400(aA - aB);
  onCircle.beta = Wrap400(aB - aC);
  EXPECT_FALSE(LociCrossing(onCircle));
}

} // namespace
