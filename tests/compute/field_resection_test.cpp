// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exact resection on field data: a published example, every cause of no station,
// both angle units, large coordinates; the angles recomputed at the station on random
// field-scale figures; and agreement with the window's routine on its own data.
#include "compute/field_resection.h"
#include "compute/resection.h"
#include "resection_configurations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace compute;

namespace {

// Azimuth clockwise from north, grads in [0, 400).
long double FieldAzimuth(long double x0, long double y0, long double x1, long double y1) {
  return resection_test::SightAzimuth(x0, y0, x1, y1);
}

long double Dms(int d, int m, long double s) { return d + m / 60.0L + s / 3600; }

// A worked Pothenot exercise published in Spanish ("Problema Pothenot simple": A at
// X +2090.52, Y -475.06; B at +825.91, +577.17; C at +422.10, +2225.14; alfa 45°10'50",
// beta 65°31'20"), which finds P at X 1866.93, Y 1833.39 from A and from B alike, with
// AP 2319.25, BP 1631.50 and CP 1497.00.
TEST(FieldResection, ReproducesAPublishedExampleToItsPrintedPrecision) {
  const FieldInput in{2090.52L, -475.06L,        825.91L,         577.17L,           422.10L,
                      2225.14L, Dms(45, 10, 50), Dms(65, 31, 20), AngleUnit::Degrees};
  const FieldSolution s = SolveFieldResection(in);
  ASSERT_EQ(s.failure, FieldFailure::None);
  EXPECT_NEAR(double(s.station.x), 1866.93, 0.005);
  EXPECT_NEAR(double(s.station.y), 1833.39, 0.005);
  EXPECT_NEAR(double(s.station.distance[0]), 2319.25, 0.005);
  EXPECT_NEAR(double(s.station.distance[1]), 1631.50, 0.005);
  EXPECT_NEAR(double(s.station.distance[2]), 1497.00, 0.005);
  // Its azimuth from P to A, 174°28'3.69", within a tenth of a second: the exercise
  // rounds its angles to hundredths of a second through several steps by hand.
  EXPECT_NEAR(double(s.station.azimuth[0]), double(Dms(174, 28, 3.69L)), 0.1 / 3600);
  // The same figure in grads gives the same station.
  FieldInput grads = in;
  grads.alfa = in.alfa * 10 / 9;
  grads.beta = in.beta * 10 / 9;
  grads.unit = AngleUnit::Grads;
  const FieldSolution g = SolveFieldResection(grads);
  EXPECT_NEAR(double(g.station.x), double(s.station.x), 1e-9);
  EXPECT_NEAR(double(g.station.y), double(s.station.y), 1e-9);
  EXPECT_NEAR(double(g.station.azimuth[1]), double(s.station.azimuth[1] * 10 / 9), 1e-9);
  EXPECT_FALSE(s.station.weak);
}

struct Degenerate {
  const char *name;
  FieldInput input;
  FieldFailure failure;
};

class FieldResectionFails : public ::testing::TestWithParam<Degenerate> {};

TEST_P(FieldResectionFails, NamesTheCause) {
  EXPECT_EQ(SolveFieldResection(GetParam().input).failure, GetParam().failure);
}

// A, B, C on a circle of radius 100 about the origin; a station on it sees them under
// half the arcs: A at 0, B at 100, C at 200 grads seen from the circle's far side.
constexpr long double kR = 100;
INSTANTIATE_TEST_SUITE_P(
    Causes, FieldResectionFails,
    ::testing::Values(
        Degenerate{"a_on_b", {5, 5, 5, 5, 90, 0, 50, 50}, FieldFailure::CoincidentAB},
        Degenerate{"b_on_c", {0, 0, 5, 5, 5, 5, 50, 50}, FieldFailure::CoincidentBC},
        Degenerate{"a_on_c", {7, 1, 50, 50, 7, 1, 50, 50}, FieldFailure::CoincidentAC},
        Degenerate{"alfa_zero", {0, 0, 100, 0, 200, 50, 0, 50}, FieldFailure::StraightAlfa},
        Degenerate{"alfa_200", {0, 0, 100, 0, 200, 50, 200, 50}, FieldFailure::StraightAlfa},
        Degenerate{"alfa_400", {0, 0, 100, 0, 200, 50, 400, 50}, FieldFailure::StraightAlfa},
        Degenerate{"beta_180_degrees",
                   {0, 0, 100, 0, 200, 50, 40, 180, AngleUnit::Degrees},
                   FieldFailure::StraightBeta},
        Degenerate{"beta_zero_degrees",
                   {0, 0, 100, 0, 200, 50, 40, 0, AngleUnit::Degrees},
                   FieldFailure::StraightBeta},
        // The inscribed angles of a circle: 100 grads of arc seen as 50 from it.
        Degenerate{
            "on_the_danger_circle", {-kR, 0, 0, kR, kR, 0, 50, 50}, FieldFailure::OnDangerCircle},
        Degenerate{"within_a_hair_of_it",
                   {-kR, 0, 0, kR, kR, 0, 50.0000001L, 50},
                   FieldFailure::OnDangerCircle},
        Degenerate{"not_a_number", {0, 0, 100, 0, 200, 50, NAN, 50}, FieldFailure::NotFinite},
        Degenerate{"infinite", {0, INFINITY, 100, 0, 200, 50, 40, 50}, FieldFailure::NotFinite}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldResection, NearTheDangerCircleIsWeakButGiven) {
  // 2 grads off the circle's angles: the station is given, weak, and a milligrad moves
  // it by more than a millimetre.
  const FieldSolution s = SolveFieldResection({-kR, 0, 0, kR, kR, 0, 51, 50});
  ASSERT_EQ(s.failure, FieldFailure::None);
  EXPECT_TRUE(s.station.weak);
  EXPECT_GT(double(s.station.shiftPerMilligrad), 0.001);
  EXPECT_LT(double(s.station.dangerDistance), 20);
  // Well inside the circle, at its centre: sound, a radius from it.
  const FieldSolution centre = SolveFieldResection({-kR, 0, 0, kR, kR, 0, 100, 100});
  ASSERT_EQ(centre.failure, FieldFailure::None);
  EXPECT_NEAR(double(centre.station.x), 0, 1e-12);
  EXPECT_NEAR(double(centre.station.y), 0, 1e-12);
  EXPECT_NEAR(double(centre.station.dangerDistance), 100, 1e-12);
  EXPECT_FALSE(centre.station.weak);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(double(centre.station.distance[i]), 100, 1e-12);
  EXPECT_NEAR(double(centre.station.azimuth[0]), 300, 1e-12); // A due west
  EXPECT_NEAR(double(centre.station.azimuth[1]), 0, 1e-12);   // B due north
  EXPECT_NEAR(double(centre.station.azimuth[2]), 100, 1e-12); // C due east
}

TEST(FieldResection, LargeProjectedCoordinatesKeepTheMillimetre) {
  // The centre example moved to 10^7 m east and north: the same station, shifted.
  const long double big = 1e7L;
  const FieldSolution s =
      SolveFieldResection({big - kR, big, big, big + kR, big + kR, big, 100, 100});
  ASSERT_EQ(s.failure, FieldFailure::None);
  EXPECT_NEAR(double(s.station.x - big), 0, 1e-9);
  EXPECT_NEAR(double(s.station.y - big), 0, 1e-9);
}

// Random field figures: coordinates to 10^7 m, sights from 10 m to 10 km, angles clear
// of 0 and 200 and the station clear of the danger circle.
TEST(FieldResection, AnglesAtTheStationAgreeToANanograd) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<long double> where(-1e7L, 1e7L), turn(0, 400),
      sight(std::log(10.0L), std::log(1e4L));
  int checked = 0;
  long double worst = 0;
  while (checked < 100000) {
    const long double xP = where(rng), yP = where(rng);
    long double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
      const long double az = turn(rng) * kPi / 200, d = std::exp(sight(rng));
      x[i] = xP + d * std::sin(az);
      y[i] = yP + d * std::cos(az);
    }
    auto wrap = [](long double a) { return std::fmod(a + 800, 400.0L); };
    const long double alfa =
        wrap(FieldAzimuth(xP, yP, x[1], y[1]) - FieldAzimuth(xP, yP, x[0], y[0]));
    const long double beta =
        wrap(FieldAzimuth(xP, yP, x[2], y[2]) - FieldAzimuth(xP, yP, x[1], y[1]));
    if (std::fabs(std::sin(alfa * kPi / 200)) < 0.1 || std::fabs(std::sin(beta * kPi / 200)) < 0.1)
      continue;
    const FieldSolution s = SolveFieldResection({x[0], y[0], x[1], y[1], x[2], y[2], alfa, beta});
    if (s.failure != FieldFailure::None || s.station.weak)
      continue;
    ++checked;
    const FieldStation &st = s.station;
    const long double a =
        wrap(FieldAzimuth(st.x, st.y, x[1], y[1]) - FieldAzimuth(st.x, st.y, x[0], y[0]));
    const long double b =
        wrap(FieldAzimuth(st.x, st.y, x[2], y[2]) - FieldAzimuth(st.x, st.y, x[1], y[1]));
    const long double error = std::max(resection_test::AngleDifference(a, alfa),
                                       resection_test::AngleDifference(b, beta));
    worst = std::max(worst, error);
    ASSERT_LE(error, 1e-9L) << "P " << double(xP) << "," << double(yP);
  }
  std::printf("worst angle error over %d figures: %.3g grads\n", checked, double(worst));
}

// The window's data, y negated: the same station, y negated, within the guards' shift.
TEST(FieldResection, AgreesWithTheWindowsRoutineOnItsData) {
  const int checked =
      resection_test::ForEachConfiguration(99, 2000, [](const resection_test::Configuration &c) {
        const ResectionInput &w = c.input;
        const ResectionResult r = SolveResection(w);
        const FieldSolution s = SolveFieldResection(
            {(long double)w.xA, -(long double)w.yA, (long double)w.xB, -(long double)w.yB,
             (long double)w.xC, -(long double)w.yC, w.alfa, w.beta});
        ASSERT_EQ(s.failure, FieldFailure::None);
        const long double tolerance = resection_test::Derive(w, r, c.xP, c.yP).fromA;
        ASSERT_LE(std::hypot(s.station.x - r.XP, -s.station.y - r.YP), tolerance);
        // And exactly (to rounding) at the true station it was drawn from.
        ASSERT_NEAR(double(s.station.x), double(c.xP), 1e-6);
        ASSERT_NEAR(double(-s.station.y), double(c.yP), 1e-6);
      });
  EXPECT_GT(checked, 500);
}

} // namespace
