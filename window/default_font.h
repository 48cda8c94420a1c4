// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's default font, "MS Sans Serif" at a text height of 11 pixels, from the
// free copy that Debian's fonts-wine ships (not indexed by fontconfig, so registered here
// by path). Without it the system's sans stands in, and the layout scales to its height.

#include <QFont>

namespace window {

// Registers the font when found and makes it the application's default. Call once after
// the application object exists.
void InstallDefaultFont();

// A font of the layout at a pixel height (11 is the default's). The free copy holds only
// the regular face at the default height, so bold or other heights come from the
// system's scalable sans.
QFont LayoutFont(int pixelHeight, bool bold);

// The text height the layout was made for.
inline constexpr int kLayoutTextHeight = 13;

} // namespace window
