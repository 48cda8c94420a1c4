// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/field_resection.h"

#include "compute/circle.h"
#include "compute/grad.h"
#include "compute/resection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace compute {

namespace {

struct Vec {
  long double x, y;
};

long double Length(Vec v) { return std::hypot(v.x, v.y); }
Vec Minus(Vec p, Vec q) { return {p.x - q.x, p.y - q.y}; }

long double QuarterTurn(AngleUnit unit) { return unit == AngleUnit::Grads ? 100 : 90; }

struct SineCosine {
  long double sin, cos;
};

// Sine and cosine of an angle in the unit, exact at every multiple of a quarter turn and
// accurate beside them: the angle is brought within an eighth of a turn of the nearest
// quarter (exactly: fmod and the subtraction of a whole number of quarters lose nothing)
// and the quarters are turned afterwards.
SineCosine SineCosineOf(long double angle, AngleUnit unit) {
  const long double quarter = QuarterTurn(unit);
  const long double withinTurn = IntoTurn(angle, FullTurn(unit));
  const long double quarters = std::nearbyint(withinTurn / quarter);
  const long double rest = (withinTurn - quarters * quarter) * (kPi / 2 / quarter);
  const long double s = std::sin(rest), c = std::cos(rest);
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
  case 1:
    return {c, -s};
  case 2:
    return {-s, -c};
  case 3:
    return {-c, s};
  default:
    return {s, c};
  }
}

// The locus through B (the origin) of the points that see the chord from B to `far` under
// `angle` turning clockwise from the sight to `far` to the sight to B, or under angle plus
// a half turn: s (x² + y²) + a x + b y = 0. Its derivative with respect to the angle is
// the same form with (cos, b, −a): the residual's rate is cos·r² + b x − a y.
struct Locus {
  long double s, a, b, cos;
};

Locus LocusThroughB(Vec far, SineCosine angle) {
  return {angle.sin, far.y * angle.cos - far.x * angle.sin,
          -(far.x * angle.cos + far.y * angle.sin), angle.cos};
}

// The gradient of the locus's residual at p, and the residual's rate per radian.
Vec Gradient(const Locus &locus, Vec p) {
  return {2 * locus.s * p.x + locus.a, 2 * locus.s * p.y + locus.b};
}
long double RatePerRadian(const Locus &locus, Vec p) {
  return locus.cos * (p.x * p.x + p.y * p.y) + locus.b * p.x - locus.a * p.y;
}

// How far the angle that p sees, turning clockwise from the sight to `from` to the sight
// to `to`, lies from the given one, radians in [0, π]: the direction to `to` less the
// direction to `from`, compared with the angle through their sine and cosine.
long double AngleMismatch(Vec p, Vec from, Vec to, SineCosine given) {
  const Vec u = Minus(from, p), v = Minus(to, p);
  // Azimuths clockwise from north: sin(azTo − azFrom) ∝ v.x u.y − v.y u.x, cos ∝ u · v.
  const long double sine = v.x * u.y - v.y * u.x, cosine = u.x * v.x + u.y * v.y;
  return std::fabs(
      std::atan2(sine * given.cos - cosine * given.sin, cosine * given.cos + sine * given.sin));
}

// Azimuth from north (+y) clockwise toward east (+x), in the unit, in [0, full turn).
long double Azimuth(Vec from, Vec to, AngleUnit unit) {
  return AzimuthOf(to.x - from.x, to.y - from.y, unit);
}

long double ToGrads(long double angle, AngleUnit unit) {
  return ConvertAngle(IntoTurn(angle, FullTurn(unit)), unit, AngleUnit::Grads);
}

bool AllFinite(std::initializer_list<long double> values) {
  return std::all_of(values.begin(), values.end(), [](long double v) { return std::isfinite(v); });
}

// The distance of p from the circle through a, B (the origin) and c; from their line when
// they are collinear.
long double DangerDistance(Vec a, Vec c, Vec p) {
  if (const auto circle = CircleThrough(a.x, a.y, 0, 0, c.x, c.y))
    return std::fabs(std::hypot(p.x - circle->x, p.y - circle->y) - circle->radius);
  return std::fabs(c.x * p.y - c.y * p.x) / Length(c);
}

// The figure relative to B, where the numbers are small: A and C as seen from B.
struct Figure {
  Vec a, c;
  long double sideBA, sideBC, sideAC;
};

// A failure, or none.
using Check = std::optional<FieldFailure>;

Check RelativeFigure(const FieldInput &in, Figure &figure) {
  if (!AllFinite({in.xA, in.yA, in.xB, in.yB, in.xC, in.yC, in.alfa, in.beta}))
    return FieldFailure::NotFinite;
  const Vec a{in.xA - in.xB, in.yA - in.yB}, c{in.xC - in.xB, in.yC - in.yB};
  if (!AllFinite({a.x, a.y, c.x, c.y}))
    return FieldFailure::NotFinite;
  if (a.x == 0 && a.y == 0)
    return FieldFailure::CoincidentAB;
  if (c.x == 0 && c.y == 0)
    return FieldFailure::CoincidentBC;
  if (a.x == c.x && a.y == c.y)
    return FieldFailure::CoincidentAC;
  figure = {a, c, Length(a), Length(c), Length(Minus(a, c))};
  return std::nullopt;
}

// A rounding of the figure's own size: sixty-four units in the last place of a length.
constexpr long double kRoundingFactor = 64 * LDBL_EPSILON;

// The station relative to B, where the two loci cross besides B. The inverted loci, alfa:
// a X + b Y = −s and beta likewise, cross at N / D; the station is that crossing
// inverted, D N / |N|².
Check CrossLoci(const Figure &figure, const Locus &alfa, const Locus &beta, Vec &station) {
  const long double denominator = alfa.a * beta.b - beta.a * alfa.b;
  const Vec numerator{beta.s * alfa.b - alfa.s * beta.b, alfa.s * beta.a - beta.s * alfa.a};
  const long double numeratorSquared = numerator.x * numerator.x + numerator.y * numerator.y;
  if (numeratorSquared == 0)
    // Both loci are lines through B: one line (A, B and C on it) or two that meet at B.
    return denominator == 0 ? FieldFailure::OnDangerCircle : FieldFailure::NoIntersection;
  const long double inverse = denominator / numeratorSquared;
  station = {numerator.x * inverse, numerator.y * inverse};
  if (!AllFinite({station.x, station.y}))
    return FieldFailure::OnDangerCircle;
  // The loci touch at B (or the station is B within the rounding of the figure).
  if (Length(station) <= kRoundingFactor * std::max(figure.sideBA, figure.sideBC))
    return FieldFailure::NoIntersection;
  return std::nullopt;
}

// How the station moves with alfa and with beta, per radian, from the two residuals
// f(p, angle) = 0: G dp + (rate dangle) = 0.
struct Derivative {
  Vec perAlfa, perBeta;
  long double shiftPerRadian;
};

Check StationDerivative(const Locus &alfa, const Locus &beta, Vec station, Derivative &d) {
  const Vec alfaNormal = Gradient(alfa, station), betaNormal = Gradient(beta, station);
  const long double normalsCross = alfaNormal.x * betaNormal.y - alfaNormal.y * betaNormal.x;
  const long double alfaRate = RatePerRadian(alfa, station);
  const long double betaRate = -RatePerRadian(beta, station); // the locus's angle is −beta
  d.perAlfa = {-alfaRate / normalsCross * betaNormal.y, alfaRate / normalsCross * betaNormal.x};
  d.perBeta = {betaRate / normalsCross * alfaNormal.y, -betaRate / normalsCross * alfaNormal.x};
  if (!(normalsCross != 0) || !AllFinite({d.perAlfa.x, d.perAlfa.y, d.perBeta.x, d.perBeta.y}))
    return FieldFailure::OnDangerCircle;
  d.shiftPerRadian = std::max(Length(d.perAlfa), Length(d.perBeta));
  return std::nullopt;
}

// The station stands clear of every known point, by its own rounding, and sees the given
// angles, modulo a full turn, within what that rounding allows.
Check StationSeesTheAngles(const Figure &figure, Vec station, long double shiftPerRadian,
                           SineCosine alfa, SineCosine beta) {
  const long double reach = std::max({figure.sideBA, figure.sideBC, Length(station)});
  const long double stationRounding = kRoundingFactor * (shiftPerRadian + reach);
  const long double sightA = Length(Minus(figure.a, station)), sightB = Length(station),
                    sightC = Length(Minus(figure.c, station));
  if (std::min({sightA, sightB, sightC}) <= stationRounding)
    return FieldFailure::AtKnownPoint;
  const long double pointRounding = LDBL_EPSILON * (shiftPerRadian + reach);
  const long double alfaTolerance =
      64 * (pointRounding * (1 / sightA + 1 / sightB) + 4 * kPi * LDBL_EPSILON);
  const long double betaTolerance =
      64 * (pointRounding * (1 / sightB + 1 / sightC) + 4 * kPi * LDBL_EPSILON);
  if (!(AngleMismatch(station, figure.a, Vec{0, 0}, alfa) <= alfaTolerance) ||
      !(AngleMismatch(station, Vec{0, 0}, figure.c, beta) <= betaTolerance))
    return FieldFailure::AnglesNotSeen;
  return std::nullopt;
}

// The station's figures, back in the given coordinates.
FieldStation StationFigures(const FieldInput &in, const Figure &figure, Vec station,
                            const Derivative &d) {
  FieldStation st;
  st.x = in.xB + station.x;
  st.y = in.yB + station.y;
  st.shiftPerMilligrad = d.shiftPerRadian * kMilligradInRadians;
  st.jacobian = {{{d.perAlfa.x, d.perAlfa.y}, {d.perBeta.x, d.perBeta.y}}};
  const Vec known[3] = {figure.a, Vec{0, 0}, figure.c};
  for (int i = 0; i < 3; ++i) {
    st.distance[i] = Length(Minus(known[i], station));
    st.azimuth[i] = Azimuth(station, known[i], in.unit);
  }
  // The window's angle sum at A and C: its figure is this one mirrored.
  const Vec b{0, 0};
  const long double ene = 400 - ToGrads(in.alfa, in.unit) - ToGrads(in.beta, in.unit) +
                          Azimuth(b, figure.c, AngleUnit::Grads) -
                          Azimuth(b, figure.a, AngleUnit::Grads);
  st.weak = IsWeakAngleSum(ene);
  st.dangerDistance = DangerDistance(figure.a, figure.c, station);
  return st;
}

} // namespace

FieldSolution SolveFieldResection(const FieldInput &in) {
  FieldSolution solution;
  auto fail = [&solution](FieldFailure failure) {
    solution.failure = failure;
    solution.station = FieldStation{};
    return solution;
  };
  Figure figure{};
  if (const Check failure = RelativeFigure(in, figure))
    return fail(*failure);
  const SineCosine alfa = SineCosineOf(in.alfa, in.unit);
  const SineCosine beta = SineCosineOf(in.beta, in.unit);
  const Locus alfaLocus = LocusThroughB(figure.a, alfa);
  // Beta turns from B to C: seen from C's side it is the angle −beta.
  const Locus betaLocus = LocusThroughB(figure.c, {-beta.sin, beta.cos});
  Vec station{};
  if (const Check failure = CrossLoci(figure, alfaLocus, betaLocus, station))
    return fail(*failure);
  Derivative derivative{};
  if (const Check failure = StationDerivative(alfaLocus, betaLocus, station, derivative))
    return fail(*failure);

  // Where a milligrad moves the station further than the figure is long, the station is
  // not determined by the angles: on the danger circle, or near enough to say where.
  const long double shiftPerMilligrad = derivative.shiftPerRadian * kMilligradInRadians;
  const long double longestSide = std::max({figure.sideBA, figure.sideBC, figure.sideAC});
  if (!(shiftPerMilligrad <= longestSide)) {
    const long double fromCircle = DangerDistance(figure.a, figure.c, station);
    if (!(fromCircle > shiftPerMilligrad))
      return fail(FieldFailure::OnDangerCircle);
    fail(FieldFailure::Undetermined);
    solution.undeterminedX = in.xB + station.x;
    solution.undeterminedY = in.yB + station.y;
    solution.undeterminedDistance = fromCircle;
    return solution;
  }
  if (const Check failure =
          StationSeesTheAngles(figure, station, derivative.shiftPerRadian, alfa, beta))
    return fail(*failure);

  solution.station = StationFigures(in, figure, station, derivative);
  const FieldStation &st = solution.station;
  if (!AllFinite({st.x, st.y, st.dangerDistance, st.distance[0], st.distance[1], st.distance[2]}))
    return fail(FieldFailure::NotFinite);
  return solution;
}

} // namespace compute
