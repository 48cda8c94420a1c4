// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resection: the position of a new station from three known points A, B, C and the two
// angles observed at the station, alfa (between the sights to A and B) and beta
// (between the sights to B and C), by the classic construction of the surveying
// routine in the program's help text. Window pixel coordinates: x to the right, y
// downward; azimuths in grads from +y turning toward +x.
//
// Every intermediate is extended precision (long double); values handed to the grad
// functions are rounded to double at the call. Divisors that could come out zero carry
// an added 0.001. A division that still meets zero throws FloatingPointError.

#include <cstdint>

namespace compute {

struct ResectionInput {
  std::int32_t xA = 0, yA = 0;
  std::int32_t xB = 0, yB = 0;
  std::int32_t xC = 0, yC = 0;
  long double alfa = 0; // grads, at the station between A and B
  long double beta = 0; // grads, at the station between B and C
};

struct ResectionResult {
  long double AB = 0;            // distance A-B
  long double BC = 0;            // distance B-C
  long double VI = 0;            // azimuth B to A
  long double DV = 0;            // azimuth B to C
  long double NI = 0;            // angle at B, DV - VI, not brought into 0..400
  long double ENE = 0;           // sum of the triangle angles at A and C
  long double EME = 0;           // AB sin(beta) / BC sin(alfa)
  long double ANG = 0;           // angle at A, within [0, 200]
  long double LI = 0;            // azimuth A to B
  long double AzCB = 0;          // azimuth C to B
  long double AZ = 0;            // azimuth A to the station
  long double AZ2 = 0;           // the other azimuth candidate from A
  long double AP = 0;            // distance A to the station
  long double AzCP = 0;          // azimuth C to the station
  long double CP = 0;            // distance C to the station
  long double nXP = 0, nYP = 0;  // the station from C
  long double XP = 0, YP = 0;    // the station from A
  std::int32_t XP2 = 0, YP2 = 0; // the second candidate, rounded
};

// The two forms of the azimuth rule differ only for a level sight (dy = 0): the first
// gives exactly 100 or 300, the second keeps the arctangent of dx / 0.001.
enum class AzimuthForm { Exact, Plain };

// Azimuth of the direction (dx, dy) in grads.
long double Azimuth(long double dx, long double dy, AzimuthForm form);

// Steps 1 to 4, which need only the points: AB, BC, VI and DV.
struct ResectionBase {
  long double AB = 0, BC = 0, VI = 0, DV = 0;
};
ResectionBase SolveResectionBase(const ResectionInput &in);

// The remaining steps, from the base already computed for the same points.
ResectionResult SolveResectionRest(const ResectionInput &in, const ResectionBase &base);

// All steps.
ResectionResult SolveResection(const ResectionInput &in);

// A resection is weak when its angle sum ENE lies within 10 grads of a multiple of 200
// (|sin ENE| below sin(10 grads)): the station is then near the danger circle.
bool IsWeakAngleSum(long double ENE);

} // namespace compute
