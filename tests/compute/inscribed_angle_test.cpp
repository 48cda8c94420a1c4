// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The inscribed-angle circles, computed from a chord and an angle alone, checked by what
// they must mean: they pass through the chord's ends, their points see the chord under
// the angle, and the station that the window's routine finds lies on both, within the
// shift its +0.001 guards allow.
#include "compute/circle.h"
#include "compute/inscribed_angle.h"
#include "compute/resection.h"
#include "resection_configurations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace compute;
using namespace resection_test;

namespace {

struct Point {
  long double x, y;
};

// How far an angle is from another on the half turn: a point of the circle sees its
// chord under the angle or under the angle less 200, by the arc it stands on.
long double HalfTurnDifference(long double a, long double b) {
  const long double d = std::fmod(Wrap400(a - b), 200.0L);
  return std::min(d, 200 - d);
}

// The locus of a chord under an angle, checked at its ends and at points of its arcs.
void ExpectInscribedAngle(Point from, Point to, long double angle) {
  const InscribedLocus locus = InscribedAngleLocus(from.x, from.y, to.x, to.y, angle);
  ASSERT_EQ(locus.kind, InscribedLocus::Kind::Circle);
  const Circle &c = locus.circle;
  const long double scale = 1e-12L * c.radius;
  EXPECT_NEAR(double(std::hypot(from.x - c.x, from.y - c.y)), double(c.radius), double(scale));
  EXPECT_NEAR(double(std::hypot(to.x - c.x, to.y - c.y)), double(c.radius), double(scale));
  int exact = 0;
  for (int i = 0; i < 16; ++i) {
    const long double t = (i + 0.5L) * kPi / 8;
    const Point q{c.x + c.radius * std::cos(t), c.y + c.radius * std::sin(t)};
    const long double seen =
        Wrap400(SightAzimuth(q.x, q.y, from.x, from.y) - SightAzimuth(q.x, q.y, to.x, to.y));
    EXPECT_LT(double(HalfTurnDifference(seen, angle)), 1e-9) << "at point " << i;
    exact += AngleDifference(seen, angle) < 1e-9L;
  }
  // The arc that sees the angle itself, not only the one that sees it less 200.
  EXPECT_GT(exact, 0);
}

// The routine's station from the angles that a true station sees.
struct Case {
  const char *name;
  Point A, B, C, station;
};

class StationOnBothLoci : public ::testing::TestWithParam<Case> {};

TEST_P(StationOnBothLoci, CirclesHoldAndTheStationLiesOnBoth) {
  const Case &k = GetParam();
  const Point s = k.station;
  const long double aA = SightAzimuth(s.x, s.y, k.A.x, k.A.y);
  const long double aB = SightAzimuth(s.x, s.y, k.B.x, k.B.y);
  const long double aC = SightAzimuth(s.x, s.y, k.C.x, k.C.y);
  ResectionInput in{int(k.A.x), int(k.A.y), int(k.B.x),       int(k.B.y),
                    int(k.C.x), int(k.C.y), Wrap400(aA - aB), Wrap400(aB - aC)};
  ExpectInscribedAngle(k.A, k.B, in.alfa);
  ExpectInscribedAngle(k.B, k.C, in.beta);
  // The true station lies on both circles.
  const Circle alfa = InscribedAngleLocus(k.A.x, k.A.y, k.B.x, k.B.y, in.alfa).circle;
  const Circle beta = InscribedAngleLocus(k.B.x, k.B.y, k.C.x, k.C.y, in.beta).circle;
  EXPECT_NEAR(double(std::hypot(s.x - alfa.x, s.y - alfa.y)), double(alfa.radius), 1e-6);
  EXPECT_NEAR(double(std::hypot(s.x - beta.x, s.y - beta.y)), double(beta.radius), 1e-6);
  // So does the routine's, within its guards.
  const ResectionResult r = SolveResection(in);
  const long double tolerance = Derive(in, r, s.x, s.y).fromA;
  EXPECT_LE(double(std::fabs(std::hypot(r.XP - alfa.x, r.YP - alfa.y) - alfa.radius)),
            double(tolerance));
  EXPECT_LE(double(std::fabs(std::hypot(r.XP - beta.x, r.YP - beta.y) - beta.radius)),
            double(tolerance));
}

// A point 3 pixels outside the circle through A, B and C, toward (300, 350).
Point NearTheDangerCircle(Point A, Point B, Point C) {
  const Circle c = *CircleThrough(A.x, A.y, B.x, B.y, C.x, C.y);
  const long double dx = 300 - c.x, dy = 350 - c.y, d = std::hypot(dx, dy);
  return {c.x + dx / d * (c.radius + 3), c.y + dy / d * (c.radius + 3)};
}

const Point kA{74, 122}, kB{328, 74}, kC{496, 166};

INSTANTIATE_TEST_SUITE_P(
    Configurations, StationOnBothLoci,
    ::testing::Values(Case{"as_laid_out", kA, kB, kC, {208, 446}},    // 44.8 and 31.0 grads
                      Case{"both_above_200", kA, kB, kC, {300, 30}},  // 288.5 and 374.7
                      Case{"alfa_above_100", kA, kB, kC, {299, 121}}, // 135.5 and 79.1
                      Case{"both_near_0", kA, kB, kC, {200, 5000}},   // 3.3 and 2.2
                      Case{"alfa_near_200", kA, kB, kC, {201, 100}},  // 198.1
                      Case{"collinear_points", {100, 300}, {300, 300}, {500, 300}, {300, 600}},
                      Case{"near_the_danger_circle", kA, kB, kC, NearTheDangerCircle(kA, kB, kC)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InscribedAngleLocus, AMultipleOf200IsTheLineThroughTheEnds) {
  for (long double angle : {0.0L, 200.0L, 400.0L, -200.0L, 600.0L})
    EXPECT_EQ(InscribedAngleLocus(0, 0, 10, 5, angle).kind, InscribedLocus::Kind::Line)
        << double(angle);
}

TEST(InscribedAngleLocus, NoneForCoincidentEndsOrAnAngleThatIsNoNumber) {
  EXPECT_EQ(InscribedAngleLocus(3, 4, 3, 4, 50).kind, InscribedLocus::Kind::None);
  EXPECT_EQ(InscribedAngleLocus(0, 0, 1, 1, NAN).kind, InscribedLocus::Kind::None);
  EXPECT_EQ(InscribedAngleLocus(0, 0, 1, 1, INFINITY).kind, InscribedLocus::Kind::None);
}

TEST(InscribedAngleLocus, RightAngleHasTheChordAsDiameter) {
  for (long double angle : {100.0L, 300.0L}) {
    const InscribedLocus l = InscribedAngleLocus(0, 0, 8, 6, angle);
    EXPECT_NEAR(double(l.circle.x), 4, 1e-15);
    EXPECT_NEAR(double(l.circle.y), 3, 1e-15);
    EXPECT_NEAR(double(l.circle.radius), 5, 1e-15);
  }
}

TEST(InscribedAngleLocus, RoutinesStationLiesOnBothOnRandomConfigurations) {
  const int checked = ForEachConfiguration(12, 2000, [](const Configuration &c) {
    const ResectionInput &in = c.input;
    const ResectionResult r = SolveResection(in);
    const long double tolerance = Derive(in, r, c.xP, c.yP).fromA;
    for (const InscribedLocus &l : {InscribedAngleLocus(in.xA, in.yA, in.xB, in.yB, in.alfa),
                                    InscribedAngleLocus(in.xB, in.yB, in.xC, in.yC, in.beta)}) {
      ASSERT_EQ(l.kind, InscribedLocus::Kind::Circle);
      ASSERT_LE(std::fabs(std::hypot(r.XP - l.circle.x, r.YP - l.circle.y) - l.circle.radius),
                tolerance);
    }
  });
  EXPECT_GT(checked, 500);
}

} // namespace
