// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/shown_angle.h"

#include "compute/number_text.h"
#include "toolkit/number_locale.h"

namespace window {

QString ShownAngle(long double value, long double turn, compute::AngleUnit unit) {
  const std::string separator = toolkit::DecimalSeparator();
  if (unit == compute::AngleUnit::Degrees)
    return QString::fromStdString(compute::FormatDms(value, turn, 1, separator));
  return QString::fromStdString(compute::FormatAngle(value, turn, 4, separator)) + " g";
}

} // namespace window
