// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the two inscribed-angle loci of a resection cross besides B: the locus of A, B
// under alfa and that of B, C under beta (each a circle, or the line through its two
// points for a multiple of 200 grads). Computed exactly, with none of the routine's
// guards, it is the station the construction shows; a point of it sees A, B and C under
// alfa and beta, or under either less 200, by the arcs it stands on.

#include "compute/resection.h"

#include <optional>

namespace compute {

struct PlanePoint {
  long double x = 0, y = 0;
};

// None when a locus has no chord (two of the points coincide), when the two loci are one
// circle (the danger circle, every point of which sees the angles), or when both are lines
// (which meet at B alone).
std::optional<PlanePoint> LociCrossing(const ResectionInput &in);

} // namespace compute
