// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/angle_unit_choices.h"

#include "toolkit/number_locale.h"

namespace window {

QStringList AngleUnitChoices() {
  const QString point = toolkit::NumberLocale().decimalPoint();
  return {"grados centesimales (50" + point + "2006)",
          "grados sexagesimales (45" + point + "1806 o 45°10'50\")"};
}

compute::AngleUnit AngleUnitAt(int index) {
  return index == 0 ? compute::AngleUnit::Grads : compute::AngleUnit::Degrees;
}

int AngleUnitIndex(compute::AngleUnit unit) { return unit == compute::AngleUnit::Grads ? 0 : 1; }

} // namespace window
