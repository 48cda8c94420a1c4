// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resection on field data: the station from three known points in metres and the two
// angles measured there, computed exactly (extended precision, no guards).
//
// The field's conventions: X east, Y north; azimuths clockwise from north; alfa the
// clockwise angle at the station from the sight to A to the sight to B, as the
// instrument reads it (direction to B less direction to A), beta likewise from B to C.
// The window's figure is this one mirrored (its y runs down): a window's points with
// their y negated, and its angles, give its station with y negated.
//
// The station is where the circle of the points that see A and B under alfa crosses the
// circle of those that see B and C under beta, besides B: the mirror image of B in the
// line through the two centres.
//
// On the danger circle (the circle through A, B and C) the two circles are one and the
// station is undetermined; near it, a small error of the angles moves the station far.
// The rule: the station counts as on the danger circle when one milligrad of error in
// either angle would move it farther than the longest side of the triangle ABC, that is,
// when the figure can no longer place it anywhere within itself.

#include <array>

namespace compute {

enum class AngleUnit { Grads, Degrees };

struct FieldInput {
  long double xA = 0, yA = 0, xB = 0, yB = 0, xC = 0, yC = 0; // metres
  long double alfa = 0, beta = 0;                             // in `unit`
  AngleUnit unit = AngleUnit::Grads;
};

enum class FieldFailure {
  None,
  CoincidentAB,   // A and B are one point
  CoincidentBC,   // B and C
  CoincidentAC,   // A and C
  StraightAlfa,   // alfa a multiple of a half turn: A, B and the station on one line
  StraightBeta,   // beta likewise
  OnDangerCircle, // undetermined, by the rule above
  NotFinite,      // a value that is no finite number
};

struct FieldStation {
  long double x = 0, y = 0;
  std::array<long double, 3> distance{}; // to A, B, C, metres
  std::array<long double, 3> azimuth{};  // to A, B, C, in the input's unit, [0, full turn)
  // The window's rule: the angle sum at A and C within 10 grads of a multiple of 200.
  bool weak = false;
  // From the danger circle (from the line through A, B and C when they are collinear).
  long double dangerDistance = 0;
  // How far one milligrad of error in the worse of the two angles moves the station.
  long double shiftPerMilligrad = 0;
};

struct FieldSolution {
  FieldFailure failure = FieldFailure::None;
  FieldStation station; // when failure is None
};

FieldSolution SolveFieldResection(const FieldInput &in);

} // namespace compute
