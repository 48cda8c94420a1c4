// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Guardar figura…": the drawing area as shown, saved as SVG or PNG where the user says.
// Nothing is written unless the user asks here; the last folder is remembered only while
// the program runs.

#include <QRect>
#include <QString>

class QWidget;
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
  // Saves where a file dialog says, with the filter chosen in it: a name without an
  // extension takes the filter's, and an existing file of the name so completed is
  // replaced only when the user says so.
  void SaveChosen(const QString &chosen, const QString &filter, QWidget *parent);

  // The name with the extension of its format: its own ".png" or ".svg", else the filter's.
  static QString PathWithExtension(const QString &chosen, const QString &filter);

private:
  TForm1 &form_;
  QString lastFolder_;
};

} // namespace window
