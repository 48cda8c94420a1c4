// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The station's error ellipse: the analytic covariance against direction errors drawn at
// random and put through the exact solver, and against the least-squares covariance of
// the three direction equations with the orientation unknown.
#include "compute/error_ellipse.h"
#include "compute/grad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace compute;

namespace {

struct Figure {
  const char *name;
  FieldInput input;
  long double sigmaSeconds; // one direction's, cc with grads, " with degrees
};

const Figure kFigures[] = {
    {"sound", {100, -150, 300, -90, 496, -166, 50, 30}, 10},
    // Beside the danger circle (a radius-100 circle through A, B and C at 50, 50 grads),
    // its axes 110 to 1. The first-order ellipse holds while the long axis stays short
    // beside the locus's radius: the station runs along a circle of radius ~100 m, so an
    // error s along it is also s²/200 m across it, a cross variance of 3a⁴/(4R²) that
    // grows as σ⁴ against b² as σ². At 10 cc that is 6 % of b² here; at 2 cc, 0.2 %.
    {"weak", {-100, 0, 0, 100, 100, 0, 51, 51}, 2},
    // A published exercise whose station lies inside the triangle (degrees).
    {"inside_the_triangle",
     {172.268L, 191.406L, 294.678L, 553.630L, 430.659L, 143.556L, 130, 145, AngleUnit::Degrees},
     3},
    // A straight alfa: the station on the line through A and B.
    {"straight_alfa", {0, 0, 100, 0, 150, 80, 200, 359.96986128545483L}, 10},
};

long double UnitPerRadian(AngleUnit unit) { return (unit == AngleUnit::Grads ? 200 : 180) / kPi; }

class EllipseMonteCarlo : public ::testing::TestWithParam<Figure> {};

// 10^5 draws of three direction errors through the exact solver: the sample covariance
// of the station is the analytic one to 2 % (of the axes' scale), and the 95 % ellipse
// holds 95 ± 0.5 % of the stations.
TEST_P(EllipseMonteCarlo, AgreesWithDrawnDirectionErrors) {
  const Figure &f = GetParam();
  const FieldSolution exact = SolveFieldResection(f.input);
  ASSERT_EQ(exact.failure, FieldFailure::None);
  const long double sigma = DirectionSigmaRadians(f.sigmaSeconds, f.input.unit);
  const ErrorEllipse e = StationErrorEllipse(exact.station, sigma, f.input.unit);

  std::mt19937_64 rng(20);
  std::normal_distribution<long double> direction(0, sigma);
  constexpr int kDraws = 100000;
  long double sxx = 0, syy = 0, sxy = 0;
  int inside95 = 0;
  const long double toUnit = UnitPerRadian(f.input.unit);
  // The 95 % ellipse as a quadratic form: d Σ⁻¹ dᵀ ≤ 2.4477².
  const long double xx = e.sigmaX * e.sigmaX, yy = e.sigmaY * e.sigmaY, xy = e.covarianceXY;
  const long double det = xx * yy - xy * xy;
  for (int i = 0; i < kDraws; ++i) {
    const long double toA = direction(rng), toB = direction(rng), toC = direction(rng);
    FieldInput in = f.input;
    in.alfa += (toB - toA) * toUnit;
    in.beta += (toC - toB) * toUnit;
    const FieldSolution s = SolveFieldResection(in);
    ASSERT_EQ(s.failure, FieldFailure::None);
    const long double dx = s.station.x - exact.station.x, dy = s.station.y - exact.station.y;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
    inside95 +=
        (yy * dx * dx - 2 * xy * dx * dy + xx * dy * dy) / det <= kEllipse95Scale * kEllipse95Scale;
  }
  sxx /= kDraws;
  syy /= kDraws;
  sxy /= kDraws;
  EXPECT_NEAR(double(sxx), double(xx), double(0.02 * xx));
  EXPECT_NEAR(double(syy), double(yy), double(0.02 * yy));
  EXPECT_NEAR(double(sxy), double(xy), double(0.02 * std::sqrt(xx * yy)));
  const double share = double(inside95) / kDraws;
  EXPECT_NEAR(share, 0.95, 0.005);
  std::printf("%s: a %.4g m, b %.4g m; sample/analytic %.4f %.4f; inside 95 %%: %.2f %%\n", f.name,
              double(e.semiMajor), double(e.semiMinor), double(sxx / xx), double(syy / yy),
              100 * share);
}

INSTANTIATE_TEST_SUITE_P(Figures, EllipseMonteCarlo, ::testing::ValuesIn(kFigures),
                         [](const auto &info) { return std::string(info.param.name); });

// The least-squares covariance of (x, y, orientation) from the three direction
// equations, direction_i = azimuth(station → point_i) − orientation, each with σ:
// (AᵀA)⁻¹ σ², A the equations' derivative. Its (x, y) block.
std::array<long double, 3> LeastSquaresCovariance(const FieldInput &in, long double x,
                                                  long double y, long double sigma) {
  const long double px[3] = {in.xA, in.xB, in.xC}, py[3] = {in.yA, in.yB, in.yC};
  long double n[3][3] = {};
  for (int i = 0; i < 3; ++i) {
    const long double dx = px[i] - x, dy = py[i] - y, d2 = dx * dx + dy * dy;
    const long double row[3] = {-dy / d2, dx / d2, -1}; // d direction / d(x, y, orientation)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        n[r][c] += row[r] * row[c];
  }
  // The inverse's (x, y) block from the cofactors.
  const long double det = n[0][0] * (n[1][1] * n[2][2] - n[1][2] * n[2][1]) -
                          n[0][1] * (n[1][0] * n[2][2] - n[1][2] * n[2][0]) +
                          n[0][2] * (n[1][0] * n[2][1] - n[1][1] * n[2][0]);
  const long double inverseXX = (n[1][1] * n[2][2] - n[1][2] * n[2][1]) / det;
  const long double inverseYY = (n[0][0] * n[2][2] - n[0][2] * n[2][0]) / det;
  const long double inverseXY = -(n[1][0] * n[2][2] - n[1][2] * n[2][0]) / det;
  const long double s2 = sigma * sigma;
  return {inverseXX * s2, inverseYY * s2, inverseXY * s2};
}

class EllipseLeastSquares : public ::testing::TestWithParam<Figure> {};

TEST_P(EllipseLeastSquares, EqualsTheDirectionEquations) {
  const Figure &f = GetParam();
  const FieldSolution s = SolveFieldResection(f.input);
  ASSERT_EQ(s.failure, FieldFailure::None);
  const long double sigma = DirectionSigmaRadians(f.sigmaSeconds, f.input.unit);
  const ErrorEllipse e = StationErrorEllipse(s.station, sigma, f.input.unit);
  const auto ls = LeastSquaresCovariance(f.input, s.station.x, s.station.y, sigma);
  const long double scale = std::sqrt(ls[0] * ls[1]);
  EXPECT_NEAR(double(e.sigmaX * e.sigmaX), double(ls[0]), double(1e-9 * ls[0]));
  EXPECT_NEAR(double(e.sigmaY * e.sigmaY), double(ls[1]), double(1e-9 * ls[1]));
  EXPECT_NEAR(double(e.covarianceXY), double(ls[2]), double(1e-9 * scale));
  // The axes hold the same variance: a² + b² is the trace, a² b² the determinant.
  EXPECT_NEAR(double(e.semiMajor * e.semiMajor + e.semiMinor * e.semiMinor), double(ls[0] + ls[1]),
              double(1e-9 * (ls[0] + ls[1])));
  EXPECT_NEAR(double(e.semiMajor * e.semiMinor), double(std::sqrt(ls[0] * ls[1] - ls[2] * ls[2])),
              double(1e-6 * scale));
  EXPECT_GE(e.semiMajor, e.semiMinor);
  EXPECT_DOUBLE_EQ(double(e.semiMajor95), double(kEllipse95Scale * e.semiMajor));
}

const Figure kMoreFigures[] = {
    {"far_station", {0, 0, 100, 50, 200, 0, 2, 3}, 10},
    {"long_sights_degrees",
     {2090.52L, -475.06L, 825.91L, 577.17L, 422.10L, 2225.14L, 45.180555555555556L,
      65.522222222222222L, AngleUnit::Degrees},
     3},
    {"grads_inside",
     {5813.019L, 11739.787L, 5866.822L, 10378.232L, 3595.159L, 11477.031L, 110.3396L, 176.7248L},
     5},
    {"projected_coordinates", {1e7L - 100, 1e7L, 1e7L, 1e7L + 100, 1e7L + 100, 1e7L, 100, 100}, 10},
};

INSTANTIATE_TEST_SUITE_P(Figures, EllipseLeastSquares, ::testing::ValuesIn(kFigures),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(More, EllipseLeastSquares, ::testing::ValuesIn(kMoreFigures),
                         [](const auto &info) { return std::string(info.param.name); });

// The axes' directions: a circle of error at the centre of three points spread evenly
// (no preferred direction), and along the danger circle near it (a station beside the
// danger circle moves along it).
TEST(ErrorEllipse, PointsAlongTheDangerCircleNearIt) {
  const FieldSolution weak = SolveFieldResection({-100, 0, 0, 100, 100, 0, 51, 51});
  ASSERT_EQ(weak.failure, FieldFailure::None);
  const ErrorEllipse e = StationErrorEllipse(weak.station, DirectionSigmaRadians(10, {}), {});
  // The station (0, -96.9) lies below the circle's centre, so the circle runs east-west
  // there: the major axis at 100 grads, and much longer than the minor one.
  EXPECT_NEAR(double(e.azimuth), 100, 1e-6);
  EXPECT_GT(double(e.semiMajor / e.semiMinor), 10);

  // Azimuths in degrees are the same axis.
  FieldInput inDegrees{-100, 0, 0, 100, 100, 0, 51 * 0.9L, 51 * 0.9L, AngleUnit::Degrees};
  const ErrorEllipse d =
      StationErrorEllipse(SolveFieldResection(inDegrees).station,
                          DirectionSigmaRadians(3, AngleUnit::Degrees), AngleUnit::Degrees);
  EXPECT_NEAR(double(d.azimuth), 90, 1e-6);
}

TEST(ErrorEllipse, SecondsAreTheUnitsSeconds) {
  EXPECT_NEAR(double(DirectionSigmaRadians(10, AngleUnit::Grads)), double(0.001L * kPi / 200),
              1e-20);
  EXPECT_NEAR(double(DirectionSigmaRadians(3, AngleUnit::Degrees)), double(3 * kPi / 648000),
              1e-20);
}

} // namespace
