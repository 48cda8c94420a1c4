// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fault of the dialog's commands (a file not saved, a list not read, nothing to export)
// shown as every error of the program is: through the delivery point's reporter, which
// adds the full stop.

#include <QString>

namespace window {

// `fault` may end in a full stop of its own: it is not doubled.
void ReportFault(QString fault);

} // namespace window
