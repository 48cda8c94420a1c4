// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inscribed-angle locus of a chord (the "arco capaz"): every point that sees the
// chord from one end to the other under a given angle lies on one circle through its two
// ends. The station of a resection is where the locus of A, B under alfa crosses the
// locus of B, C under beta, besides B.
//
// The angle is taken as the window's routine measures it: in the window's frame (x to
// the right, y downward, azimuths from +y toward +x), a point P sees the chord from
// `from` to `to` under the azimuth of the sight to `from` less the azimuth of the sight
// to `to`, brought into 0..400. Points on the one arc see it so; points on the other
// arc see it under that angle less 200, and the circle is the same. An angle that is a
// multiple of 200 makes the locus the line through the two ends.

#include "compute/circle.h"

namespace compute {

struct InscribedLocus {
  enum class Kind { None, Circle, Line };
  Kind kind = Kind::None; // None: the two ends coincide
  Circle circle;          // for Kind::Circle
};

InscribedLocus InscribedAngleLocus(long double xFrom, long double yFrom, long double xTo,
                                   long double yTo, long double angleGrads);

} // namespace compute
