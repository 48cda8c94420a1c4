// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/default_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace window {

void InstallDefaultFont() {
  QString family = "Sans Serif";
  // A fixed system path, never one the user could plant a file in.
  const int id = QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
  if (id >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
      family = families.front();
  }
  QFont font(family);
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::NoAntialias);
  QApplication::setFont(font);
}

QFont LayoutFont(int pixelHeight, bool bold) {
  if (pixelHeight == 11 && !bold)
    return QApplication::font();
  QFont font("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

} // namespace window
