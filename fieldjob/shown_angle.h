// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An angle of the results as the field book writes it, on both pages of the field data:
// degrees, minutes and seconds to a tenth; grads with four decimals and "g".

#include "compute/angle.h"

#include <QString>

namespace window {

// `value` within [0, turn) in `unit`, with the dialog's decimal separator.
QString ShownAngle(long double value, long double turn, compute::AngleUnit unit);

} // namespace window
