// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice of the angles' unit as both pages of the field data offer it, grads first,
// each with an example written with the dialog's decimal separator.

#include "compute/angle.h"

#include <QStringList>

namespace window {

QStringList AngleUnitChoices();

// The unit at a place of that choice, and the place of a unit.
compute::AngleUnit AngleUnitAt(int index);
int AngleUnitIndex(compute::AngleUnit unit);

} // namespace window
