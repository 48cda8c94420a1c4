// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trigonometry in grads (400 to the full turn).
// Arguments and results are doubles; the arithmetic inside runs in extended precision
// and each result is rounded to double on return. No argument is brought into a range.

namespace compute {

// Extended-precision roundings of pi and 180/pi.
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kDegreesPerRadian = 57.2957795130823208767981548141051703L;

// Sine and cosine of an angle in grads. A radian argument of 2^63 or more in magnitude
// gives 0. A NaN or infinite angle is an invalid operation (FloatingPointError).
double GradSin(double a);
double GradCos(double a);

// Arctangent of a ratio, in grads, within [-100, 100].
double GradArcTan(double r);

// The same functions called with an extended value, which is rounded to double at the
// call (a value beyond the double range is an overflow).
long double GradSinOf(long double a);
long double GradCosOf(long double a);
long double GradArcTanOf(long double r);

} // namespace compute
