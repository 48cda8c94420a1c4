// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The danger circle of a resection: every point of the circle through A, B and C sees
// them under the same angles, so a station on it cannot be determined, and near it the
// solution is weak.

#include <optional>

namespace compute {

struct Circle {
  long double x = 0, y = 0; // centre
  long double radius = 0;
};

// The circle through three points; none when they lie on one line or two coincide.
std::optional<Circle> CircleThrough(long double x1, long double y1, long double x2, long double y2,
                                    long double x3, long double y3);

// A resection is weak when its angle sum ENE lies within 10 grads of a multiple of 200:
// |sin ENE| below sin(10 grads).
bool IsWeakAngleSum(long double ENE);

} // namespace compute
