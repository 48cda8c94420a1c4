// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The display texts on any double and any extended value: a number that reads back as
// the value, or the one error for a NaN or an infinity.
#include "compute/fp_error.h"
#include "compute/grad.h"
#include "compute/number_text.h"
#include "fuzz_property.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckHundredths(double x) {
  try {
    const std::string text = compute::FormatHundredths(x);
    if (!std::isfinite(x))
      std::abort();
    // -?digits.dd, and it reads back within half a hundredth (or the rounding of x).
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 3 != text.size() ||
        text.find_first_of("ni") != std::string::npos)
      std::abort();
    const long double back = std::strtold(text.c_str(), nullptr);
    const long double tolerance = 0.005L + std::fabs((long double)x) * 1e-15L;
    if (std::fabs(back - (long double)x) > tolerance)
      std::abort();
  } catch (const compute::FloatingPointError &e) {
    RequireKnownMessage(e);
    if (std::isfinite(x))
      std::abort();
  }
}

void CheckGeneral(long double x) {
  try {
    const std::string text = compute::FormatGeneral(x, ".");
    if (!std::isfinite(x))
      std::abort();
    if (text.empty() || text.size() > 32 || text.find_first_of("ni") != std::string::npos)
      std::abort();
    const long double back = std::strtold(text.c_str(), nullptr);
    if (std::fabs(back - x) > std::fabs(x) * 1e-14L)
      std::abort();
  } catch (const compute::FloatingPointError &e) {
    RequireKnownMessage(e);
    if (std::isfinite(x))
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 8 + 10)
    return 0;
  double d;
  std::memcpy(&d, data, 8);
  long double e = 0;
  std::memcpy(&e, data + 8, 10);
  CheckHundredths(d);
  CheckGeneral(e);
  return 0;
}
