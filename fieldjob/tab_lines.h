// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as a spreadsheet or a report takes them from the clipboard: one line per
// value, its cells separated by tabs, every line ended by a newline; and such lines read.

#include <QString>
#include <QStringList>

#include <vector>

namespace window {

QString TabLines(const std::vector<QStringList> &rows);

// A block as a spreadsheet or a text puts it on the clipboard, read back: its lines (ended
// by "\n", "\r\n" or "\r"; the empty lines at its end dropped), each split at its tabs,
// every cell trimmed. No cell holds a tab or a line end.
std::vector<QStringList> TabCells(const QString &block);
// Whether a text is such a block rather than one cell's text: it holds a tab or a line
// end.
bool IsTabBlock(const QString &text);

} // namespace window
