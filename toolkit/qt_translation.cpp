// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

bool InstallQtTranslation(const QLocale &language) {
  // Qt's own catalogue: only the system's folder for Qt, never one the user could plant
  // a file in.
  auto *translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(language, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

} // namespace toolkit
