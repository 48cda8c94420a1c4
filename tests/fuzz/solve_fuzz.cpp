// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SolveResection on any 32-bit points and any angles (raw 80-bit patterns included).
#include "compute/fp_error.h"
#include "compute/resection.h"
#include "fuzz_property.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  compute::ResectionInput in;
  std::int32_t points[6];
  if (size < sizeof points + 2 * 10)
    return 0;
  std::memcpy(points, data, sizeof points);
  in.xA = points[0];
  in.yA = points[1];
  in.xB = points[2];
  in.yB = points[3];
  in.xC = points[4];
  in.yC = points[5];
  // Ten bytes of each angle are the extended value's bits.
  long double angles[2] = {0, 0};
  std::memcpy(&angles[0], data + sizeof points, 10);
  std::memcpy(&angles[1], data + sizeof points + 10, 10);
  in.alfa = angles[0];
  in.beta = angles[1];
  const bool finiteAngles = std::isfinite(in.alfa) && std::isfinite(in.beta);
  try {
    const compute::ResectionResult r = compute::SolveResection(in);
    for (long double v : {r.AB, r.BC, r.VI, r.DV, r.NI, r.ENE, r.EME, r.ANG, r.LI, r.AzCB, r.AZ,
                          r.AZ2, r.AP, r.AzCP, r.CP, r.nXP, r.nYP, r.XP, r.YP})
      RequireFinite(v);
    if (!finiteAngles)
      std::abort(); // a NaN or infinite angle must not give a result
  } catch (const compute::FloatingPointError &e) {
    RequireKnownMessage(e);
    if (!finiteAngles && std::strcmp(e.what(), "Invalid floating point operation") != 0)
      std::abort();
  }
  return 0;
}
