// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SolveFieldResection on any extended values (raw 80-bit patterns): a failure, or a
// station whose every figure is a finite number, away from the known points.
#include "compute/field_resection.h"
#include "fuzz_property.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  constexpr std::size_t kValueBytes = 10;
  if (size < 8 * kValueBytes + 1)
    return 0;
  long double v[8] = {};
  for (int i = 0; i < 8; ++i)
    std::memcpy(&v[i], data + i * kValueBytes, kValueBytes);
  const compute::FieldInput in{
      v[0],
      v[1],
      v[2],
      v[3],
      v[4],
      v[5],
      v[6],
      v[7],
      data[8 * kValueBytes] % 2 ? compute::AngleUnit::Degrees : compute::AngleUnit::Grads};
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
  return 0;
}
