// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/look/program_texts.h"

#include "toolkit/qt_translation.h"

#include <QGuiApplication>
#include <QLocale>

namespace window {

void InstallProgramTexts() {
  // The display name only: the application's name stays the program's file name, which
  // the desktop knows its window by.
  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kProgramName));
  toolkit::InstallQtTranslation(QLocale(QLocale::Spanish, QLocale::Spain));
}

} // namespace window
