// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/tab_lines.h"

namespace window {

QString TabLines(const std::vector<QStringList> &rows) {
  QString text;
  for (const QStringList &cells : rows)
    text += cells.join('\t') + '\n';
  return text;
}

} // namespace window
