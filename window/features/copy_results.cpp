// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/copy_results.h"

#include "window/features/tab_lines.h"
#include "window/form/form1.h"

#include <QClipboard>
#include <QGuiApplication>

namespace window {

QString ResultsText(const TForm1 &form) {
  std::vector<QStringList> rows;
  for (const TForm1::ShownResult &shown : form.ShownResults())
    rows.push_back({shown.caption->Caption(), shown.value->Caption()});
  return TabLines(rows);
}

void CopyResults(const TForm1 &form) { QGuiApplication::clipboard()->setText(ResultsText(form)); }

} // namespace window
