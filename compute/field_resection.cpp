// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/field_resection.h"

#include "compute/circle.h"
#include "compute/grad.h"
#include "compute/inscribed_angle.h"
#include "compute/resection.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace compute {

namespace {

struct Vec {
  long double x, y;
};

long double HalfTurn(AngleUnit unit) { return unit == AngleUnit::Grads ? 200 : 180; }

long double ToGrads(long double angle, AngleUnit unit) {
  // Within one turn first, so that the conversion works on a small value.
  const long double turn = 2 * HalfTurn(unit);
  const long double a = std::fmod(angle, turn);
  return unit == AngleUnit::Grads ? a : a * 10 / 9;
}

// Azimuth from north (+y) clockwise toward east (+x), grads in [0, 400).
long double AzimuthGrads(Vec from, Vec to) {
  long double a = std::atan2(to.x - from.x, to.y - from.y) * 200 / kPi;
  if (a < 0)
    a += 400;
  return a >= 400 ? 0 : a;
}

// The station relative to B (at the origin), or none when the two circles are one.
// The field's alfa is the angle under which the station sees the chord from B to A in
// the sense of the inscribed-angle locus; beta the chord from C to B.
std::optional<Vec> StationFromB(Vec a, Vec c, long double alfaGrads, long double betaGrads) {
  const InscribedLocus one = InscribedAngleLocus(0, 0, a.x, a.y, alfaGrads);
  const InscribedLocus two = InscribedAngleLocus(c.x, c.y, 0, 0, betaGrads);
  const Vec o1{one.circle.x, one.circle.y}, o2{two.circle.x, two.circle.y};
  const Vec d{o2.x - o1.x, o2.y - o1.y};
  const long double dd = d.x * d.x + d.y * d.y;
  if (!(dd > 0))
    return std::nullopt;
  // B's mirror image in the line of centres: twice the foot of B on it.
  const long double t = ((0 - o1.x) * d.x + (0 - o1.y) * d.y) / dd;
  const Vec foot{o1.x + t * d.x, o1.y + t * d.y};
  const Vec p{2 * foot.x, 2 * foot.y};
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return std::nullopt;
  return p;
}

} // namespace

FieldSolution SolveFieldResection(const FieldInput &in) {
  FieldSolution s;
  for (long double v : {in.xA, in.yA, in.xB, in.yB, in.xC, in.yC, in.alfa, in.beta})
    if (!std::isfinite(v)) {
      s.failure = FieldFailure::NotFinite;
      return s;
    }
  // Everything relative to B, where the numbers are small.
  const Vec a{in.xA - in.xB, in.yA - in.yB}, c{in.xC - in.xB, in.yC - in.yB};
  if (a.x == 0 && a.y == 0)
    s.failure = FieldFailure::CoincidentAB;
  else if (c.x == 0 && c.y == 0)
    s.failure = FieldFailure::CoincidentBC;
  else if (a.x == c.x && a.y == c.y)
    s.failure = FieldFailure::CoincidentAC;
  else if (std::fmod(in.alfa, HalfTurn(in.unit)) == 0)
    s.failure = FieldFailure::StraightAlfa;
  else if (std::fmod(in.beta, HalfTurn(in.unit)) == 0)
    s.failure = FieldFailure::StraightBeta;
  if (s.failure != FieldFailure::None)
    return s;

  const long double alfa = ToGrads(in.alfa, in.unit), beta = ToGrads(in.beta, in.unit);
  const std::optional<Vec> p = StationFromB(a, c, alfa, beta);
  // The shift that one milligrad of error gives, from a small step of each angle.
  constexpr long double kStep = 1e-6L; // grads
  const std::optional<Vec> pa = StationFromB(a, c, alfa + kStep, beta);
  const std::optional<Vec> pb = StationFromB(a, c, alfa, beta + kStep);
  const long double longest =
      std::max({std::hypot(a.x, a.y), std::hypot(c.x, c.y), std::hypot(a.x - c.x, a.y - c.y)});
  long double shift = 0;
  if (p && pa && pb)
    shift =
        std::max(std::hypot(pa->x - p->x, pa->y - p->y), std::hypot(pb->x - p->x, pb->y - p->y)) /
        kStep * 0.001L;
  if (!p || !pa || !pb || !(shift <= longest)) {
    s.failure = FieldFailure::OnDangerCircle;
    return s;
  }

  FieldStation &st = s.station;
  st.x = in.xB + p->x;
  st.y = in.yB + p->y;
  st.shiftPerMilligrad = shift;
  const Vec station{p->x, p->y};
  const Vec known[3] = {a, {0, 0}, c};
  const long double toUnit = in.unit == AngleUnit::Grads ? 1 : 0.9L;
  for (int i = 0; i < 3; ++i) {
    st.distance[i] = std::hypot(known[i].x - station.x, known[i].y - station.y);
    st.azimuth[i] = AzimuthGrads(station, known[i]) * toUnit;
  }
  // The window's angle sum at A and C: its figure is this one mirrored.
  const long double ene = 400 - alfa - beta + AzimuthGrads({0, 0}, c) - AzimuthGrads({0, 0}, a);
  st.weak = IsWeakAngleSum(ene);
  if (const auto circle = CircleThrough(a.x, a.y, 0, 0, c.x, c.y))
    st.dangerDistance =
        std::fabs(std::hypot(station.x - circle->x, station.y - circle->y) - circle->radius);
  else // collinear: the line through A, B and C
    st.dangerDistance = std::fabs(c.x * station.y - c.y * station.x) / std::hypot(c.x, c.y);
  return s;
}

} // namespace compute
