// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The danger circle of a resection: every point of the circle through A, B and C sees
// them under the same angles, so a station on it cannot be determined.

#include <optional>

namespace compute {

struct Circle {
  long double x = 0, y = 0; // centre
  long double radius = 0;
};

// The circle through three points; none when they lie on one line or two coincide.
std::optional<Circle> CircleThrough(long double x1, long double y1, long double x2, long double y2,
                                    long double x3, long double y3);

} // namespace compute
