// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Guardar figura…": the drawing area as shown, saved as SVG or PNG where the user says.
// Nothing is written unless the user asks here; the last folder is remembered only while
// the program runs.

#include <QRect>
#include <QString>

class TForm1;

namespace window {

class FigureExport {
public:
  explicit FigureExport(TForm1 &form) : form_(form) {}

  // The drawing area as seen: the client area above the bottom strip, without the
  // scroll bars.
  QRect DrawingArea() const;
  // Saves the drawing area as shown; reports a file that cannot be written.
  bool SaveFigure(const QString &path);
  // Asks where to save it.
  void SaveFigureAs();

private:
  TForm1 &form_;
  QString lastFolder_;
};

} // namespace window
