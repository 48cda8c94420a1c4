// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The angles under which a point of the window sees A, B and C, measured as the window's
// routine reads alfa and beta: in the window's frame (x to the right, y downward,
// azimuths from +y toward +x), alfa is the azimuth of the sight to A less that of the
// sight to B, beta that of the sight to B less that of the sight to C, each brought into
// [0, 400). The routine's station for given angles sees them back only where its
// formula and its +0.001 guards allow: its formula repeats every 200 grads, and the
// guards move the station by several pixels near 0 and 200.

#include "compute/resection.h"

namespace compute {

struct SeenAngles {
  long double alfa = 0, beta = 0; // grads, [0, 400)
};

SeenAngles AnglesSeenFrom(long double x, long double y, const ResectionInput &in);

// How far two angles lie apart on the full turn, in [0, 200].
long double TurnDifference(long double a, long double b);

// The known point a point stands on, within a pixel (where no sight from it is defined).
enum class KnownPoint { None, A, B, C };
KnownPoint KnownPointAt(long double x, long double y, const ResectionInput &in);

// Whether a point sees A, B and C under the input's angles, to within half a grad each,
// standing on none of them.
bool SeesTheAngles(long double x, long double y, const ResectionInput &in);

} // namespace compute
