// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/grad.h"

#include "compute/fp_error.h"

#include <cmath>

namespace compute {

namespace {

// The radian value of an angle in grads, in the order of operations of the routine:
// times 360, over 400, times pi, over 180.
long double GradToRadian(double a) {
  long double t = CheckFinite(a);
  t = t * 360;
  t = t / 400;
  t = t * kPi;
  t = t / 180;
  return t;
}

// Beyond this the processor's trigonometry gives up and the routine reads 0.
constexpr long double kTrigRange = 9223372036854775808.0L; // 2^63

} // namespace

double GradSin(double a) {
  const long double t = GradToRadian(a);
  if (std::fabs(t) >= kTrigRange)
    return 0.0;
  return ToDouble(std::sin(t));
}

double GradCos(double a) {
  const long double t = GradToRadian(a);
  if (std::fabs(t) >= kTrigRange)
    return 0.0;
  return ToDouble(std::cos(t));
}

double GradArcTan(double r) {
  long double u = std::atan2(static_cast<long double>(r), 1.0L);
  u = u * kDegreesPerRadian;
  u = u / 360;
  u = u * 400;
  return ToDouble(u);
}

long double GradSinOf(long double a) { return GradSin(ToDouble(a)); }
long double GradCosOf(long double a) { return GradCos(ToDouble(a)); }
long double GradArcTanOf(long double r) { return GradArcTan(ToDouble(r)); }

} // namespace compute
