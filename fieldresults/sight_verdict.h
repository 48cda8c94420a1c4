// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a sight fared, in the words and colours every view gives it: how well the others
// check it (compute/sight_check.h), the same in the window's check points and in the
// free station's plan, results table and report; and, for the free station, what its
// test said.

#include "compute/sight_check.h"

#include <QColor>
#include <QString>

namespace window {

// The class's words and colour, for a line and for its text. Each reads at 4.5:1 or
// better on the window's grey surface and on the plan's white.
QString CheckWords(compute::SightCheck check);
QColor CheckColour(compute::SightCheck check);

// A free station's sight: switched off; its test passed and it is well or weakly
// checked; its test passed while the global test failed (the data disagree, and this
// sight is not shown sound); rejected where one reading more than the unknowns cannot
// tell in which sight the error lies (every checked |w| alike: no sight is to blame);
// the probable blunder; rejected; or not checked by the others (whatever its w).
enum class SightVerdict {
  Unused,
  Passed,
  Weak,
  Unexplained,
  Unplaced,
  Blunder,
  Failed,
  NotChecked
};

QString SightText(SightVerdict sight);
QColor SightColour(SightVerdict sight);

} // namespace window
