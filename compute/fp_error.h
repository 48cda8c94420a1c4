// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Floating-point errors of the computation. The arithmetic never lets a NaN or an
// infinity through: every division, every narrowing to double and every rounding to
// an integer goes through a checked helper below, which throws FloatingPointError
// with one of three fixed messages instead.
//
// Extended precision is `long double`, the 80-bit format with a 64-bit significand on
// x86-64 Linux. On a platform whose long double is plain double (MSVC) the same code
// runs in double precision.

#include <cstdint>
#include <stdexcept>

namespace compute {

enum class FloatingPointFault { DivisionByZero, InvalidOperation, Overflow };

class FloatingPointError : public std::runtime_error {
public:
  explicit FloatingPointError(FloatingPointFault fault);
  FloatingPointFault fault() const { return fault_; }

private:
  FloatingPointFault fault_;
};

// a / b. A zero divisor is a division by zero, or an invalid operation when the
// dividend is zero (or not a number) too.
long double CheckedDivide(long double a, long double b);

// Narrowing to double: a value beyond the double range is an overflow, a NaN or an
// infinity is an invalid operation.
double ToDouble(long double x);

// Round to the nearest integer, ties to even. A value outside the integer type (or not
// finite) is an invalid operation.
std::int32_t RoundToInt32(long double x);
std::int64_t RoundToInt64(long double x);

// Throws the invalid operation for a NaN or an infinity; returns x otherwise.
long double CheckFinite(long double x);

} // namespace compute
