// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers and angles of the results as both pages of the field data write them: figures
// rounded with the dialog's decimal separator and the ASCII minus; an angle as the field
// book writes it, degrees, minutes and seconds to a tenth, grads with four decimals and
// "g"; the symbols of the units.

#include "compute/angle.h"

#include <QString>

namespace window {

// `value` within [0, turn) in `unit`, with the dialog's decimal separator.
QString ShownAngle(long double value, long double turn, compute::AngleUnit unit);

// A figure rounded to `decimals`.
QString Figure(long double value, int decimals);

QString AngleSymbol(compute::AngleUnit unit);   // "g" or "°"
QString SecondsSymbol(compute::AngleUnit unit); // "cc" or "″"

} // namespace window
