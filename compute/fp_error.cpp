// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"

#include <cfloat>
#include <cmath>

namespace compute {

namespace {

const char *MessageOf(FloatingPointFault fault) {
  switch (fault) {
  case FloatingPointFault::DivisionByZero:
    return "Floating point division by zero";
  case FloatingPointFault::Overflow:
    return "Floating point overflow";
  case FloatingPointFault::InvalidOperation:
    break;
  }
  return "Invalid floating point operation";
}

[[noreturn]] void Raise(FloatingPointFault fault) { throw FloatingPointError(fault); }

// Rounds to an integer in [lo, end): both bounds are powers of two, exact even where
// long double is plain double (where 2^63 - 1 is not).
long double RoundChecked(long double x, long double lo, long double end) {
  if (!std::isfinite(x))
    Raise(FloatingPointFault::InvalidOperation);
  const long double r = std::nearbyint(x);
  if (r < lo || r >= end)
    Raise(FloatingPointFault::InvalidOperation);
  return r;
}

} // namespace

FloatingPointError::FloatingPointError(FloatingPointFault fault)
    : std::runtime_error(MessageOf(fault)), fault_(fault) {}

long double CheckFinite(long double x) {
  if (!std::isfinite(x))
    Raise(FloatingPointFault::InvalidOperation);
  return x;
}

long double CheckedDivide(long double a, long double b) {
  CheckFinite(a);
  CheckFinite(b);
  if (b == 0)
    Raise(a == 0 ? FloatingPointFault::InvalidOperation : FloatingPointFault::DivisionByZero);
  const long double q = a / b;
  if (std::isinf(q))
    Raise(FloatingPointFault::Overflow);
  return q;
}

double ToDouble(long double x) {
  CheckFinite(x);
  const double d = static_cast<double>(x);
  if (std::isinf(d))
    Raise(FloatingPointFault::Overflow);
  return d;
}

std::int32_t RoundToInt32(long double x) {
  return static_cast<std::int32_t>(RoundChecked(x, -2147483648.0L, 2147483648.0L));
}

std::int64_t RoundToInt64(long double x) {
  return static_cast<std::int64_t>(
      RoundChecked(x, -9223372036854775808.0L, 9223372036854775808.0L));
}

} // namespace compute
