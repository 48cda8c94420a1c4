// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson on a blunder: the directions seen from a station to its targets, one of them
// read wrong by a given amount, adjusted as a free station (free_station.h). What the
// adjustment makes of the error: the station it moves to, each sight's w and whether its
// test rejects it, the sight it names, and the station adjusted without each sight in turn
// (the one far from the others is the sight that moved it).
//
// Conventions as in free_station.h: X east, Y north, azimuths clockwise from north; the
// readings are the azimuths seen from the station (orientation zero) with the error added
// to the chosen one.

#include "compute/design_reliability.h"
#include "compute/free_station.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace compute {

struct BlunderLessonInput {
  DesignPoint station;
  std::vector<DesignPoint> targets;
  std::size_t blunderSight = 0;             // index into targets
  long double blunder = 0;                  // in the unit (grads or degrees)
  long double directionSigmaSeconds = 1000; // cc or ″
  AngleUnit unit = AngleUnit::Grads;
};

struct BlunderSight {
  std::optional<long double> w; // none for a sight the others do not check
  bool rejected = false;
};

struct BlunderLesson {
  FreeStationFailure failure = FreeStationFailure::None; // all below only when None
  DesignPoint adjusted;                                  // the station the sights give
  FreeStationCheck check = FreeStationCheck::NoRedundancy;
  std::vector<BlunderSight> sights; // one per target, in their order
  std::optional<std::size_t> named; // the probable blunder, when the test names one
  // The station adjusted without each target in turn; none where the others do not fix it.
  std::vector<std::optional<DesignPoint>> withoutEach;
};

// The readings the lesson adjusts: the azimuths from the station, the error on one.
FreeStationInput BlunderLessonReadings(const BlunderLessonInput &input);

BlunderLesson TeachBlunder(const BlunderLessonInput &input);

} // namespace compute
