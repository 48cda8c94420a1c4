// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/circle.h"

#include <cmath>

namespace compute {

std::optional<Circle> CircleThrough(long double x1, long double y1, long double x2, long double y2,
                                    long double x3, long double y3) {
  // Twice the signed area of the triangle: zero for collinear or coincident points.
  const long double d = 2 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
  if (d == 0)
    return std::nullopt;
  const long double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
  Circle c;
  c.x = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / d;
  c.y = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / d;
  c.radius = std::hypot(x1 - c.x, y1 - c.y);
  return c;
}

} // namespace compute
