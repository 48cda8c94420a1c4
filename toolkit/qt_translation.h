// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the file dialog, message boxes' buttons, the edit boxes' context
// menus) in a given language, whatever the user's locale: the translations the system
// keeps for Qt are loaded at run time.

class QLocale;

namespace toolkit {

// Loads Qt's translations for the locale's language from where the system keeps them.
// Call once after the application object exists. False when the system has none (Qt's
// texts then stay English).
bool InstallQtTranslation(const QLocale &language);

} // namespace toolkit
