// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as a spreadsheet or a report takes them from the clipboard: one line per
// value, its cells separated by tabs, every line ended by a newline.

#include <QString>
#include <QStringList>

#include <vector>

namespace window {

QString TabLines(const std::vector<QStringList> &rows);

} // namespace window
