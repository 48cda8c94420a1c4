// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program speaks Spanish: its name as the user reads it (the title of its error
// boxes) and Qt's own texts, whatever the user's locale.

namespace window {

// The program's name as shown to the user.
inline constexpr char kProgramName[] = "Intersección Inversa";

// Names the program and loads Qt's Spanish texts. Call once after the application
// object exists.
void InstallProgramTexts();

} // namespace window
