// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/resection.h"

#include "compute/fp_error.h"
#include "compute/grad.h"

#include <cmath>

namespace compute {

namespace {

constexpr long double kGuard = 0.001L;

long double Distance(long double dx, long double dy) { return std::sqrt(dx * dx + dy * dy); }

// An azimuth above 400 comes back by one turn (exactly 400 stays).
long double Reverse(long double azimuth) {
  long double back = azimuth + 200;
  if (back > 400)
    back = back - 400;
  return back;
}

} // namespace

long double Azimuth(long double dx, long double dy, AzimuthForm form) {
  const long double t = GradArcTanOf(CheckedDivide(dx, dy + kGuard));
  if (dx > 0 && dy > 0)
    return t;
  if (dx > 0 && dy < 0)
    return t + 200;
  if (dx < 0 && dy < 0)
    return t + 200;
  if (dx < 0 && dy > 0)
    return t + 400;
  if (form == AzimuthForm::Exact && dy == 0 && dx > 0)
    return 100;
  if (form == AzimuthForm::Exact && dy == 0 && dx < 0)
    return 300;
  if (dx == 0 && dy < 0)
    return 200;
  return t;
}

ResectionBase SolveResectionBase(const ResectionInput &in) {
  const long double dxBA = static_cast<long double>(in.xA) - in.xB;
  const long double dyBA = static_cast<long double>(in.yA) - in.yB;
  const long double dxBC = static_cast<long double>(in.xC) - in.xB;
  const long double dyBC = static_cast<long double>(in.yC) - in.yB;
  ResectionBase base;
  base.AB = Distance(dxBA, dyBA);
  base.BC = Distance(dxBC, dyBC);
  base.VI = Azimuth(dxBA, dyBA, AzimuthForm::Exact);
  base.DV = Azimuth(dxBC, dyBC, AzimuthForm::Plain);
  return base;
}

ResectionResult SolveResectionRest(const ResectionInput &in, const ResectionBase &base) {
  const long double alfa = CheckFinite(in.alfa);
  const long double beta = CheckFinite(in.beta);
  ResectionResult r;
  r.AB = base.AB;
  r.BC = base.BC;
  r.VI = base.VI;
  r.DV = base.DV;
  r.NI = r.DV - r.VI;
  r.ENE = ((400 - alfa) - beta) - r.NI;
  r.EME = CheckedDivide(r.AB * GradSinOf(beta), (GradSinOf(alfa) * r.BC) + kGuard);
  r.ANG = GradArcTanOf(CheckedDivide(GradSinOf(r.ENE), (GradCosOf(r.ENE) + r.EME) + kGuard));
  if (r.ANG < 0)
    r.ANG = r.ANG + 200;
  r.LI = Reverse(r.VI);
  r.AZ = r.LI - r.ANG;
  r.AZ2 = r.LI + r.ANG;
  r.AP = CheckedDivide(GradSinOf(r.ANG + alfa) * r.AB, GradSinOf(alfa) + kGuard);
  r.AzCB = Reverse(r.DV);
  r.AzCP = r.AzCB - (r.ENE - r.ANG);
  r.CP =
      std::fabs(CheckedDivide(GradSinOf((r.ENE - r.ANG) + beta) * r.BC, GradSinOf(beta) + kGuard));
  r.nXP = in.xC + r.CP * GradSinOf(r.AzCP);
  r.nYP = in.yC + r.CP * GradCosOf(r.AzCP);
  r.XP = in.xA + r.AP * GradSinOf(r.AZ);
  r.YP = in.yA + r.AP * GradCosOf(r.AZ);
  r.XP2 = RoundToInt32(in.xA + r.AP * GradSinOf(r.AZ2));
  r.YP2 = RoundToInt32(in.yA + r.AP * GradCosOf(r.AZ2));
  return r;
}

ResectionResult SolveResection(const ResectionInput &in) {
  return SolveResectionRest(in, SolveResectionBase(in));
}

bool IsWeakAngleSum(long double ENE) { return std::fabs(GradSinOf(ENE)) < GradSin(10); }

} // namespace compute
