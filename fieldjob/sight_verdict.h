// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a free station's sight fared, and the colour every view gives it: the plan's line,
// the results table's text, the report.

#include <QColor>

namespace window {

// Switched off, its test passed, failed, or not checked by the other sights.
enum class SightVerdict { Unused, Passed, Failed, NotChecked };

QColor SightColour(SightVerdict sight);

} // namespace window
