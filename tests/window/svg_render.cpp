// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG file to a PNG with Qt's renderer, as a reader's machine would show it:
// a process of its own, with none of the window's fonts registered.
// Usage: svg_render IN.svg OUT.png PIXEL_RATIO
// Prints the font families it could have used, one a line.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QGuiApplication application(argc, argv);
  if (argc != 4)
    return 2;
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid())
    return 1;
  const qreal ratio = QString::fromLocal8Bit(argv[3]).toDouble();
  QImage image(svg.defaultSize() * ratio, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    svg.render(&painter);
  }
  if (!image.save(QString::fromLocal8Bit(argv[2]), "png"))
    return 1;
  for (const QString &family : QFontDatabase::families())
    std::printf("%s\n", qPrintable(family));
  return 0;
}
