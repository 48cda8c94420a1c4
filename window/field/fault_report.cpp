// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/fault_report.h"

#include "toolkit/delivery.h"

namespace window {

void ReportFault(QString fault) {
  while (fault.endsWith('.'))
    fault.chop(1);
  toolkit::ReportError(fault.toStdString());
}

} // namespace window
