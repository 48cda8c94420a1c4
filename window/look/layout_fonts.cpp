// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/look/layout_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <set>
#include <utility>

static void InitLayoutFonts() { Q_INIT_RESOURCE(layout_fonts); }

namespace window {

namespace {

enum class Source { Strikes, Scalable, System };
Source source = Source::System;

const char *const kFamily = "MS Sans Serif";
const char *const kRelative = "Tahoma";

// The strike that draws a character height: its pixel size and the height of its capital
// letters; none (size 0) where the family has no strike.
struct Strike {
  int size = 0, capitals = 0;
};
Strike StrikeFor(int characterHeight) {
  switch (characterHeight) {
  case 11:
    return {13, 9};
  case 13:
    return {16, 10};
  case 16:
    return {20, 12};
  default:
    return {};
  }
}

// The scalable relative's capital height per pixel of size.
qreal RelativeCapitalsPerPixel() {
  QFont font(kRelative);
  font.setPixelSize(100);
  return QFontMetricsF(font).capHeight() / 100;
}

bool Register(const QString &path) { return QFontDatabase::addApplicationFont(path) >= 0; }

// The strikes registered so far, by pixel size and face.
std::set<std::pair<int, bool>> registeredStrikes;

bool RegisterStrike(int size, bool bold) {
  if (!registeredStrikes.emplace(size, bold).second)
    return true;
  return Register(QString(":/fonts/ms_sans_serif_%1%2.ttf").arg(size).arg(bold ? "_bold" : ""));
}

} // namespace

void InstallLayoutFonts() {
  InitLayoutFonts();
  // The strikes the layout's texts are drawn with; the regular faces of the 16 and 20
  // pixel strikes, which none of them uses, are registered the first time a font asks.
  bool strikes = true;
  for (const auto &[size, bold] : {std::pair{13, false}, {13, true}, {16, true}, {20, true}})
    strikes = RegisterStrike(size, bold) && strikes;
  // Fixed system paths, never one the user could plant a file in. Only the regular face:
  // fonts-wine's bold face has the regular outlines (its bold is in its bitmap strikes
  // alone, of 9 to 16 pixels), so wherever it is drawn from outlines (the 24 pixel
  // letters, every size on a dense screen) its text would read regular. From the regular
  // face alone the font engine draws bold by emboldening the outlines.
  const bool relative = Register("/usr/share/wine/fonts/tahoma.ttf");
  const bool dense = qApp->devicePixelRatio() > 1;
  if (strikes && relative && !dense)
    source = Source::Strikes;
  else if (relative)
    source = Source::Scalable;
  else
    source = Source::System;
  QApplication::setFont(LayoutFont(11, false));
}

bool LayoutFontsInstalled() { return source != Source::System; }

QFont LayoutFont(int pixelHeight, bool bold) {
  QFont font;
  const Strike strike = StrikeFor(pixelHeight);
  if (source == Source::Strikes && strike.size != 0) {
    RegisterStrike(strike.size, bold);
    font = QFont(kFamily);
    font.setPixelSize(strike.size);
  } else if (source != Source::System) {
    // In place of a strike, the size whose capitals stand as tall as the strike's.
    // Where the family has no strike the height is the relative's own: its capitals are
    // then not measured, which would load it at a size nothing draws.
    font = QFont(kRelative);
    int size = pixelHeight;
    if (strike.size != 0) {
      static const qreal capitalsPerPixel = RelativeCapitalsPerPixel();
      if (capitalsPerPixel > 0)
        size = static_cast<int>(std::lround(strike.capitals / capitalsPerPixel));
    }
    font.setPixelSize(size);
  } else {
    font = QFont("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
  }
  font.setBold(bold);
  // Drawn as the original system draws text: no smoothing, except where the screen is
  // dense enough for scaled text to read better smoothed.
  if (source == Source::Strikes)
    font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

} // namespace window
