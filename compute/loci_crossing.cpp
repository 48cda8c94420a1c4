// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/loci_crossing.h"

#include "compute/inscribed_angle.h"

#include <algorithm>

namespace compute {

namespace {

// The second point, besides b, where the line through b and `through` meets a circle
// that passes through b: b moved twice the foot of the centre along the line.
PlanePoint LineMeetsCircle(PlanePoint b, PlanePoint through, const Circle &c) {
  const long double ux = through.x - b.x, uy = through.y - b.y;
  const long double t = ((c.x - b.x) * ux + (c.y - b.y) * uy) / (ux * ux + uy * uy);
  return PlanePoint{b.x + 2 * t * ux, b.y + 2 * t * uy};
}

} // namespace

std::optional<PlanePoint> LociCrossing(const ResectionInput &in) {
  using Kind = InscribedLocus::Kind;
  const PlanePoint a{static_cast<long double>(in.xA), static_cast<long double>(in.yA)};
  const PlanePoint b{static_cast<long double>(in.xB), static_cast<long double>(in.yB)};
  const PlanePoint c{static_cast<long double>(in.xC), static_cast<long double>(in.yC)};
  const InscribedLocus alfa = InscribedAngleLocus(a.x, a.y, b.x, b.y, in.alfa);
  const InscribedLocus beta = InscribedAngleLocus(b.x, b.y, c.x, c.y, in.beta);
  if (alfa.kind == Kind::None || beta.kind == Kind::None)
    return std::nullopt;
  if (alfa.kind == Kind::Line && beta.kind == Kind::Line)
    return std::nullopt;
  if (alfa.kind == Kind::Line)
    return LineMeetsCircle(b, a, beta.circle);
  if (beta.kind == Kind::Line)
    return LineMeetsCircle(b, c, alfa.circle);
  // Two circles through B cross a second time at B's mirror image in the line of their
  // centres.
  const Circle &p = alfa.circle, &q = beta.circle;
  const long double dx = q.x - p.x, dy = q.y - p.y;
  const long double d2 = dx * dx + dy * dy;
  // One circle, to within the rounding of their centres: the danger circle.
  const long double same = 1e-12L * std::max(p.radius, q.radius);
  if (d2 <= same * same)
    return std::nullopt;
  const long double t = ((b.x - p.x) * dx + (b.y - p.y) * dy) / d2;
  const PlanePoint foot{p.x + t * dx, p.y + t * dy};
  return PlanePoint{2 * foot.x - b.x, 2 * foot.y - b.y};
}

} // namespace compute
