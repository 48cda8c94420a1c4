// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/look/help_text.h"

#include <QFile>

// A static library's resources are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace window {

QString HelpText() {
  InitResources();
  QFile file(":/window/help.txt");
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // The file ends its last line with a newline; the view would show an empty line after it.
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith('\n'))
    text.chop(1);
  return text;
}

} // namespace window
