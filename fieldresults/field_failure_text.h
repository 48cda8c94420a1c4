// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the field-data dialog gives no station, in words: the fields that do not read, and
// the field solver's failures in one table, and the free station's failures, for the dialog's
// message line and the window's hint beside its figure.

#include "compute/field_resection.h"
#include "compute/free_station.h"

#include <QString>
#include <QStringList>

namespace window {

// The first field that does not read in words, the others counted and named after it,
// joined by `separator` (names that hold a comma, "fila 4, X", are joined by "; "), the
// first kNamedUnreadFields of them and the rest counted; empty when all read. `problems` and
// `names` go field by field.
inline constexpr int kNamedUnreadFields = 20;
QString UnreadFieldsText(const QStringList &problems, const QStringList &names,
                         const QString &separator);

// The dialog's message for a failure. `solution` gives what the failure carries (the
// distance from the danger circle of a station the data cannot fix); `unit` the angles'.
QString FieldFailureMessage(const compute::FieldSolution &solution, compute::AngleUnit unit);

// The window's hint for a failure: why it draws no ellipse.
QString FieldFailureHint(compute::FieldFailure failure);

// Why the free station has no answer, as a sentence without its full stop; empty for None.
QString FreeStationFailureText(compute::FreeStationFailure failure);

} // namespace window
