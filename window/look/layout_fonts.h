// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout's fonts: every text is "MS Sans Serif" at its height, weight and colour.
//
// On a screen of one device pixel per pixel, the heights that the family has a bitmap
// strike for (11, 13 and 16 pixels of character height, the 13, 16 and 20 pixel strikes
// of fonts-wine's free copy) use that strike, in bold drawn as the original system draws
// a bitmap font with no bold face (each glyph overstruck one pixel to the right, each
// advance one pixel wider); the others (15 and 24) use the nearest face of the family's
// design, fonts-wine's Tahoma. On a denser screen every text uses Tahoma, scalable, at
// the layout's size: it reads better than the strikes doubled pixel by pixel. Without
// these fonts the system's sans stands in, and the layout scales to its text height.

#include <QFont>

namespace window {

// Registers the fonts and makes the layout's default (character height 11, regular) the
// application's. Call once after the application object exists.
void InstallLayoutFonts();

// A font of the layout at a character height in pixels (11 is the default's).
QFont LayoutFont(int pixelHeight, bool bold);

// Whether the layout's own fonts are in use (not the system's stand-in).
bool LayoutFontsInstalled();

// The text height the layout was made for.
inline constexpr int kLayoutTextHeight = 13;

} // namespace window
