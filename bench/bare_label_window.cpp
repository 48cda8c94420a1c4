// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A second baseline beside the bare window: the same window with one line of text in the
// system's font, so that it pays what drawing any text costs (the font configuration read,
// the font database, one font loaded) and the program's figure above it is its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(791, 566);
  QLabel label("AB 1234.56", &window);
  label.move(8, 5);
  window.show();
  return app.exec();
}
