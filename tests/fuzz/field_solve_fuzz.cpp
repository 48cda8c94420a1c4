// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SolveFieldResection and the station's error ellipse on any extended values (raw 80-bit
// patterns) and any direction σ: a failure, or a station whose every figure, and every
// figure of its ellipse, is a finite number, away from the known points.
#include "compute/error_ellipse.h"
#include "compute/field_resection.h"
#include "fuzz_property.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  constexpr std::size_t kValueBytes = 10;
  if (size < 9 * kValueBytes + 1)
    return 0;
  long double v[8] = {};
  const std::uint8_t mode = data[8 * kValueBytes];
  for (int i = 0; i < 8; ++i) {
    std::memcpy(&v[i], data + i * kValueBytes, kValueBytes);
    if (mode & 2) { // field-like figures, so that stations come up often: 32-bit millimetres
      std::int32_t millimetres = 0;
      std::memcpy(&millimetres, data + i * kValueBytes, sizeof millimetres);
      v[i] = millimetres / 1000.0L;
    }
  }
  const compute::FieldInput in{
      v[0], v[1], v[2],
      v[3], v[4], v[5],
      v[6], v[7], mode % 2 ? compute::AngleUnit::Degrees : compute::AngleUnit::Grads};
  const compute::FieldSolution s = compute::SolveFieldResection(in);
  if (s.failure != compute::FieldFailure::None)
    return 0;
  const compute::FieldStation &st = s.station;
  for (long double value : {st.x, st.y, st.dangerDistance, st.shiftPerMilligrad})
    RequireFinite(value);
  for (int i = 0; i < 3; ++i) {
    RequireFinite(st.distance[i]);
    RequireFinite(st.azimuth[i]);
    if (!(st.distance[i] > 0))
      std::abort(); // a known point as the station
  }
  for (const auto &column : st.jacobian)
    for (long double value : column)
      RequireFinite(value);
  // σ: any finite value of the last ten bytes, as seconds of the unit, up to a grad.
  long double seconds = 0;
  std::memcpy(&seconds, data + 8 * kValueBytes + 1, kValueBytes);
  if (!std::isfinite(seconds) || !(std::fabs(seconds) <= 10000))
    seconds = 10;
  const compute::ErrorEllipse e =
      compute::StationErrorEllipse(st, compute::DirectionSigmaRadians(seconds, in.unit), in.unit);
  for (long double value : {e.sigmaX, e.sigmaY, e.covarianceXY, e.semiMajor, e.semiMinor, e.azimuth,
                            e.semiMajor95, e.semiMinor95})
    RequireFinite(value);
  if (!(e.semiMajor >= e.semiMinor) || !(e.semiMinor >= 0))
    std::abort();
  return 0;
}
