// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the solver against what it must mean rather than how it is written:
// at the computed station the sights to A, B and C subtend alfa and beta; and an
// independent plain reading of the routine agrees with it field by field.
#include "compute/grad.h"
#include "compute/resection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace compute;

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Azimuth of the sight from (x0, y0) to (x1, y1), grads in [0, 400): from +y toward +x.
long double SightAzimuth(long double x0, long double y0, long double x1, long double y1) {
  long double a = std::atan2(x1 - x0, y1 - y0) * 200 / kPi;
  return a < 0 ? a + 400 : a;
}

long double Wrap400(long double a) {
  a = std::fmod(a, 400.0L);
  return a < 0 ? a + 400 : a;
}

// The station and the angles it was solved from, drawn from a well-conditioned family:
// points spread over a window, a station inside the triangle's neighbourhood but away
// from the circle through A, B and C.
struct Configuration {
  ResectionInput input;
  long double xP, yP; // the true station
};

bool DrawConfiguration(std::mt19937 &rng, Configuration &out) {
  std::uniform_int_distribution<int> coord(0, 800);
  ResectionInput in{coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), 0, 0};
  const long double xP = coord(rng), yP = coord(rng);
  // Angles from the station, turning from A to B and from B to C in the azimuth sense.
  const long double aA = SightAzimuth(xP, yP, in.xA, in.yA);
  const long double aB = SightAzimuth(xP, yP, in.xB, in.yB);
  const long double aC = SightAzimuth(xP, yP, in.xC, in.yC);
  in.alfa = Wrap400(aA - aB);
  in.beta = Wrap400(aB - aC);
  // Keep sights long, angles clear of 0 and 200, and the station clear of the circle.
  auto far = [&](long double x, long double y) { return std::hypot(x - xP, y - yP) > 150; };
  if (!far(in.xA, in.yA) || !far(in.xB, in.yB) || !far(in.xC, in.yC))
    return false;
  if (std::hypot(in.xA - in.xB, in.yA - in.yB) < 150 ||
      std::hypot(in.xC - in.xB, in.yC - in.yB) < 150)
    return false;
  for (long double a : {in.alfa, in.beta})
    if (std::fabs(std::sin(a * kPi / 200)) < 0.3)
      return false;
  // A and C must not lie level with B: the azimuth guard bends those sights most.
  if (std::abs(in.yA - in.yB) < 20 || std::abs(in.yC - in.yB) < 20)
    return false;
  const long double ene = SolveResection(in).ENE;
  if (std::fabs(std::sin(ene * kPi / 200)) < 0.3)
    return false;
  out = Configuration{in, xP, yP};
  return true;
}

// The tolerance of one configuration, derived from the +0.001 guards. Each guard adds
// 0.001 to a divisor d and so changes its quotient by a relative 0.001/|d|:
// - the distance AP (divisor sin alfa) moves the station along the sight from A by
//   |AP| * 0.001 / |sin alfa|;
// - the angle at A moves by at most (0.001 + |EME| * 0.001/|sin alfa * BC|) / |(S, D)|
//   radians, with S = sin ENE and D = cos ENE + EME, the arctangent's argument pair;
// - each azimuth guard turns a sight of length d by at most 0.001/d radians.
// A turn of e radians of the angle at A moves the station across the sight by |AP| * e
// and along it by at most |AB / sin alfa| * e (AP is AB sin(ANG + alfa) / sin alfa). The
// station's
// error divided by its shortest sight gives the error of the angles it subtends.
// A factor 2 covers the second-order terms.
struct Tolerance {
  long double fromA, angle;
};

Tolerance Derive(const ResectionInput &in, const ResectionResult &r, long double xP,
                 long double yP) {
  const long double sinAlfa = std::sin(in.alfa * kPi / 200);
  const long double S = std::sin(r.ENE * kPi / 200), D = std::cos(r.ENE * kPi / 200) + r.EME;
  const long double turn =
      (0.001L + std::fabs(r.EME) * 0.001L / std::fabs(sinAlfa * r.BC)) / std::hypot(S, D) +
      0.001L / r.AB + 0.001L / r.BC;
  const long double fromA =
      std::fabs(r.AP) * (0.001L / std::fabs(sinAlfa) + turn) + r.AB / std::fabs(sinAlfa) * turn;
  const long double shortest =
      std::min({std::hypot(in.xA - xP, in.yA - yP), std::hypot(in.xB - xP, in.yB - yP),
                std::hypot(in.xC - xP, in.yC - yP)});
  return Tolerance{2 * fromA, 2 * fromA / shortest * 200 / kPi};
}

TEST(ResectionGeometry, StationSubtendsTheObservedAngles) {
  std::mt19937 rng(20261215);
  int checked = 0;
  for (int attempt = 0; attempt < 200000 && checked < 2000; ++attempt) {
    Configuration c;
    if (!DrawConfiguration(rng, c))
      continue;
    ++checked;
    const ResectionResult r = SolveResection(c.input);
    SCOPED_TRACE(::testing::Message()
                 << "A " << c.input.xA << "," << c.input.yA << " B " << c.input.xB << ","
                 << c.input.yB << " C " << c.input.xC << "," << c.input.yC << " alfa "
                 << (double)c.input.alfa << " beta " << (double)c.input.beta);
    const Tolerance tol = Derive(c.input, r, c.xP, c.yP);
    // Angles at the station turn from the sight to B to the sight to A (and from C to
    // B) in the azimuth sense: on the screen, with y downward, that is the mirror of a map.
    const long double aA = SightAzimuth(r.XP, r.YP, c.input.xA, c.input.yA);
    const long double aB = SightAzimuth(r.XP, r.YP, c.input.xB, c.input.yB);
    const long double aC = SightAzimuth(r.XP, r.YP, c.input.xC, c.input.yC);
    auto diff = [](long double a, long double b) {
      const long double d = Wrap400(a - b);
      return d > 200 ? 400 - d : d;
    };
    ASSERT_LE(diff(Wrap400(aA - aB), c.input.alfa), tol.angle);
    ASSERT_LE(diff(Wrap400(aB - aC), c.input.beta), tol.angle);
    ASSERT_LE(std::hypot(r.XP - c.xP, r.YP - c.yP), tol.fromA);
    // The determination from C turns the other way round C and is kept only for
    // comparison, as the routine has it; it is not checked against the station.
  }
  EXPECT_GT(checked, 500);
}

// A second, deliberately plain reading of the routine's steps, sharing nothing with the
// solver but the grad functions. It must agree exactly on every field.
ResectionResult PlainReading(const ResectionInput &in) {
  auto S = [](long double a) -> long double { return GradSin((double)a); };
  auto Co = [](long double a) -> long double { return GradCos((double)a); };
  auto At = [](long double a) -> long double { return GradArcTan((double)a); };
  ResectionResult r;
  long double O = (long double)in.xA - in.xB, P = (long double)in.yA - in.yB;
  long double Q = (long double)in.xC - in.xB, R = (long double)in.yC - in.yB;
  r.AB = std::sqrt(O * O + P * P);
  r.BC = std::sqrt(Q * Q + R * R);
  r.VI = At(O / (P + 0.001L));
  if (O > 0 && P < 0)
    r.VI += 200;
  else if (O < 0 && P < 0)
    r.VI += 200;
  else if (O < 0 && P > 0)
    r.VI += 400;
  else if (P == 0 && O > 0)
    r.VI = 100;
  else if (P == 0 && O < 0)
    r.VI = 300;
  else if (O == 0 && P < 0)
    r.VI = 200;
  r.DV = At(Q / (R + 0.001L));
  if (Q > 0 && R < 0)
    r.DV += 200;
  else if (Q < 0 && R < 0)
    r.DV += 200;
  else if (Q < 0 && R > 0)
    r.DV += 400;
  else if (Q == 0 && R < 0)
    r.DV = 200;
  r.NI = r.DV - r.VI;
  r.ENE = 400 - in.alfa - in.beta - r.NI;
  r.EME = r.AB * S(in.beta) / (S(in.alfa) * r.BC + 0.001L);
  r.ANG = At(S(r.ENE) / (Co(r.ENE) + r.EME + 0.001L));
  if (r.ANG < 0)
    r.ANG += 200;
  r.LI = r.VI + 200;
  if (r.LI > 400)
    r.LI -= 400;
  r.AZ = r.LI - r.ANG;
  r.AZ2 = r.LI + r.ANG;
  r.AP = S(r.ANG + in.alfa) * r.AB / (S(in.alfa) + 0.001L);
  r.AzCB = r.DV + 200;
  if (r.AzCB > 400)
    r.AzCB -= 400;
  r.AzCP = r.AzCB - (r.ENE - r.ANG);
  r.CP = std::fabs(S(r.ENE - r.ANG + in.beta) * r.BC / (S(in.beta) + 0.001L));
  r.nXP = in.xC + r.CP * S(r.AzCP);
  r.nYP = in.yC + r.CP * Co(r.AzCP);
  r.XP = in.xA + r.AP * S(r.AZ);
  r.YP = in.yA + r.AP * Co(r.AZ);
  r.XP2 = (int)std::nearbyint(in.xA + r.AP * S(r.AZ2));
  r.YP2 = (int)std::nearbyint(in.yA + r.AP * Co(r.AZ2));
  return r;
}

TEST(ResectionGeometry, AgreesWithAPlainReadingOnRandomInputs) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-50, 900);
  std::uniform_int_distribution<int> angle(0, 400);
  for (int i = 0; i < 20000; ++i) {
    const ResectionInput in{coord(rng),
                            coord(rng),
                            coord(rng),
                            coord(rng),
                            coord(rng),
                            coord(rng),
                            (long double)angle(rng),
                            (long double)angle(rng)};
    const ResectionResult a = SolveResection(in), b = PlainReading(in);
#define SAME(f) ASSERT_EQ(a.f, b.f) << #f << " at input " << i
    SAME(AB);
    SAME(BC);
    SAME(VI);
    SAME(DV);
    SAME(NI);
    SAME(ENE);
    SAME(EME);
    SAME(ANG);
    SAME(LI);
    SAME(AzCB);
    SAME(AZ);
    SAME(AZ2);
    SAME(AP);
    SAME(AzCP);
    SAME(CP);
    SAME(nXP);
    SAME(nYP);
    SAME(XP);
    SAME(YP);
    SAME(XP2);
    SAME(YP2);
#undef SAME
  }
}

} // namespace
