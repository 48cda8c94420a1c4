// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a planned station's sights can check: the free station's reliability
// (free_station_reliability.h) of a design. The station is given; the directions to the
// targets are those seen from it (orientation zero), and the design is linearised at the
// station itself, with no adjustment: every residual is zero and what remains is the
// geometry: the redundancy number of each sight, the shift of the station by the
// smallest blunder its test would find (the default tests' δ0), and the station's error
// ellipse from all the sights. Failures: a value that is no number, fewer than three
// targets, the station on a target, and a design that does not fix it (on one line with
// the targets, or on their danger circle).
//
// Conventions as in free_station.h: X east, Y north, azimuths clockwise from north.

#include "compute/free_station.h"

#include <vector>

namespace compute {

struct DesignPoint {
  long double x = 0, y = 0;
};

struct DesignSight {
  long double redundancy = 0; // r in [0, 1]
  // The length of the station's shift by the smallest detectable blunder in this sight,
  // in the coordinates' unit; none where the sight is not checked at all (r < 0.01).
  std::optional<long double> shift;
};

struct DesignReliability {
  FreeStationFailure failure = FreeStationFailure::None; // all below only when None
  FreeStationCheck check = FreeStationCheck::NoRedundancy;
  std::vector<DesignSight> sights; // one per target, in their order
  ErrorEllipse ellipse;            // azimuth in the unit
};

DesignReliability ReliabilityOfDesign(DesignPoint station, const std::vector<DesignPoint> &targets,
                                      long double directionSigmaSeconds, AngleUnit unit);

} // namespace compute
