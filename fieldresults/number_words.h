// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A typed number that does not read, in words, and the bounds beyond which a typed number
// is no measurement: one table for both pages of the field-data dialog.

#include "compute/typed_number.h"

#include <QString>

namespace window {

// Projected coordinates and distances stay within ten thousand kilometres of their origin.
inline constexpr long double kLargestLength = 1e7L;
inline constexpr char kLargestLengthText[] = "10 000 000 m";
// Angles and standard deviations beyond a million are no measurement.
inline constexpr long double kLargestAngle = 1e6L;
inline constexpr char kLargestAngleText[] = "1 000 000";

// The text as typed, quoted in a message; a long one shortened.
QString Quoted(const QString &text);

// "name: «text» no es un número." and the like; empty for NumberProblem::None and for
// Empty, which each page words its own way.
QString NumberMessage(const QString &name, const QString &text, compute::NumberProblem problem,
                      const QString &largest);

} // namespace window
