// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace compute {

namespace {

// The ASCII text with "." and the sign of the value, the minus dropped from a zero.
std::string FixedAscii(long double value, int decimals) {
  CheckFinite(value);
  decimals = std::clamp(decimals, 0, 18);
  // The largest extended value has 4933 whole digits.
  std::string text(4933 + 2 + 18, '\0');
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                          std::chars_format::fixed, decimals);
  if (error != std::errc())
    throw FloatingPointError(FloatingPointFault::InvalidOperation);
  text.resize(static_cast<std::size_t>(end - text.data()));
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return text;
}

std::string WithSeparator(std::string ascii, std::string_view separator) {
  const std::size_t point = ascii.find('.');
  if (point != std::string::npos)
    ascii.replace(point, 1, separator);
  return ascii;
}

} // namespace

std::string FormatFixed(long double value, int decimals, std::string_view separator) {
  return WithSeparator(FixedAscii(value, decimals), separator);
}

std::string FormatAngle(long double value, long double fullTurn, int decimals,
                        std::string_view separator) {
  CheckFinite(value);
  long double withinTurn = std::fmod(value, fullTurn);
  if (withinTurn < 0)
    withinTurn += fullTurn;
  std::string ascii = FixedAscii(withinTurn, decimals);
  long double shown = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), shown);
  if (shown >= fullTurn)
    ascii = FixedAscii(0, decimals);
  return WithSeparator(ascii, separator);
}

} // namespace compute
