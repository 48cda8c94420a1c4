// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the solver against what it must mean rather than how it is written:
// at the computed station the sights to A, B and C subtend alfa and beta; and an
// independent plain reading of the routine agrees with it field by field.
#include "compute/grad.h"
#include "compute/resection.h"
#include "resection_configurations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace compute;
using namespace resection_test;

namespace {

TEST(ResectionGeometry, StationSubtendsTheObservedAngles) {
  const int checked = ForEachConfiguration(20261215, 2000, [](const Configuration &c) {
    const ResectionResult r = SolveResection(c.input);
    const Tolerance tol = Derive(c.input, r, c.xP, c.yP);
    // Angles at the station turn from the sight to B to the sight to A (and from C to
    // B) in the azimuth sense: on the screen, with y downward, that is the mirror of a map.
    const long double aA = SightAzimuth(r.XP, r.YP, c.input.xA, c.input.yA);
    const long double aB = SightAzimuth(r.XP, r.YP, c.input.xB, c.input.yB);
    const long double aC = SightAzimuth(r.XP, r.YP, c.input.xC, c.input.yC);
    ASSERT_LE(AngleDifference(Wrap400(aA - aB), c.input.alfa), tol.angle);
    ASSERT_LE(AngleDifference(Wrap400(aB - aC), c.input.beta), tol.angle);
    ASSERT_LE(std::hypot(r.XP - c.xP, r.YP - c.yP), tol.fromA);
    // The determination from C turns the other way round C and is kept only for
    // comparison, as the routine has it; it is not checked against the station.
  });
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
