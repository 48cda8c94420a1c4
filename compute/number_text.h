// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of numbers as the window shows them.

#include <string>
#include <string_view>

namespace compute {

// The value as whole part, ".", and two digits of hundredths ("3.25", "13.00").
// Hundredths are rounded to nearest, ties to even, and carry into the whole part.
// A negative value reads "-3.25"; one that rounds to zero reads "0.00". Large values
// are shown whole. A NaN or infinity is an invalid operation.
std::string FormatHundredths(double x);

// The general text of a number, as the first version of the window showed its values:
// 15 significant digits of the extended value, trailing zeros dropped; fixed notation
// when the value is zero or its magnitude is at least 0.0001 with at most 15 digits
// before the point, otherwise the exponent form ("1E-5", "1.5E20"). The decimal
// separator is the caller's (the user's regional one).
// A NaN or infinity is an invalid operation (FloatingPointError).
std::string FormatGeneral(long double value, std::string_view separator);

} // namespace compute
