// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/number_text.h"

#include "compute/fp_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace compute {

std::string FormatGeneral(long double value, std::string_view separator) {
  CheckFinite(value);
  // Adding zero brings a non-canonical extended encoding (a pseudo-denormal, which no
  // arithmetic produces but raw bits can hold) to the value the processor gives it, which
  // is what the text must show.
  value += 0.0L;
  // d.dddddddddddddde[+-]x: the value rounded to 15 significant digits. The C library
  // writes the point of the user's locale (a comma in many), so only digits are taken.
  char text[64];
  std::snprintf(text, sizeof text, "%.14Le", value);
  const char *p = text;
  std::string result;
  if (*p == '-') {
    result = "-";
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      digits += *p;
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  if (digits == "0")
    return "0";
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() < whole)
        digits.append(whole - digits.size(), '0');
      result += digits.substr(0, whole);
      if (digits.size() > whole) {
        result.append(separator);
        result.append(digits, whole);
      }
    } else {
      result.append(1, '0');
      result.append(separator);
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result.append(digits);
    }
    return result;
  }
  result.append(digits, 0, 1);
  if (digits.size() > 1) {
    result.append(separator);
    result.append(digits, 1);
  }
  result.append(1, 'E');
  result.append(std::to_string(exponent));
  return result;
}

} // namespace compute
