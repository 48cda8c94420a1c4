// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/shown_angle.h"

#include "compute/number_text.h"
#include "toolkit/number_locale.h"

namespace window {

QString ShownAngle(long double value, long double turn, compute::AngleUnit unit) {
  const std::string separator = toolkit::DecimalSeparator();
  if (unit == compute::AngleUnit::Degrees)
    return QString::fromStdString(compute::FormatDms(value, turn, 1, separator));
  return QString::fromStdString(compute::FormatAngle(value, turn, 4, separator)) + " g";
}

QString Figure(long double value, int decimals) {
  return QString::fromStdString(compute::FormatFixed(value, decimals, toolkit::DecimalSeparator()));
}

QString AngleSymbol(compute::AngleUnit unit) {
  return unit == compute::AngleUnit::Grads ? "g" : "°";
}

QString SecondsSymbol(compute::AngleUnit unit) {
  return unit == compute::AngleUnit::Grads ? "cc" : "″";
}

} // namespace window
