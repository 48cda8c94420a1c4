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

std::vector<QStringList> TabCells(const QString &block) {
  QString text = block;
  text.replace("\r\n", "\n").replace('\r', '\n');
  QStringList lines = text.split('\n');
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
    lines.removeLast();
  std::vector<QStringList> rows;
  rows.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString &line : lines) {
    QStringList cells = line.split('\t');
    for (QString &cell : cells)
      cell = cell.trimmed();
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool IsTabBlock(const QString &text) {
  return text.contains('\t') || text.contains('\n') || text.contains('\r');
}

} // namespace window
