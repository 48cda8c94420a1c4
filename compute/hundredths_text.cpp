// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/number_text.h"

#include <cmath>
#include <cstdio>

namespace compute {

std::string FormatHundredths(double x) {
  CheckFinite(x);
  // The magnitude is formatted and the sign put in front, so that -3.25 reads "-3.25"
  // rather than a whole part and hundredths that each carry a sign.
  const long double magnitude = std::fabs(static_cast<long double>(x));
  long double whole = std::trunc(magnitude);
  const long double frac = magnitude - whole;
  long double cents = std::nearbyint(frac * 100);
  if (cents > 99) {
    whole = whole + 1;
    cents = 0;
  }
  // The whole part is printed from the long double itself, so values beyond 32 bits
  // are shown whole instead of wrapping.
  const bool negative = x < 0 && (whole != 0 || cents != 0);
  char text[400];
  std::snprintf(text, sizeof text, "%s%.0Lf.%02d", negative ? "-" : "", whole,
                static_cast<int>(cents));
  return text;
}

} // namespace compute
