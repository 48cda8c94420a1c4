// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/sight_check.h"

#include <cmath>

namespace compute {

SightCheck CheckOf(long double redundancy) {
  // As shown, to two decimals.
  const long double shown = std::nearbyint(redundancy * 100) / 100;
  if (!(shown >= kWeaklyChecked))
    return SightCheck::NotChecked;
  return shown < kWellChecked ? SightCheck::Weak : SightCheck::Well;
}

} // namespace compute
