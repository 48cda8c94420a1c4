// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An angle box's text read as a number of grads. Text that is not a number is an error
// with the message "'<text>' is not a valid floating point value".

#include <QString>

namespace window {

long double ParseAngle(const QString &text);

} // namespace window
