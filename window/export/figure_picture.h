// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing area as shown, taken out of the window: the figure, the markers, the tags
// and value labels, the pictures and the results bar; not the floating panel, the help
// view or the scroll bars.

#include "toolkit/whole_file.h"

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace window {

// Paints the part `area` of the form's surface, origin at its top-left corner, leaving
// out the given children.
void PaintSurface(QWidget &form, QRect area, const QList<const QWidget *> &leftOut,
                  QPainter &painter);

// Writes the picture to a file, SVG when the name ends in ".svg" and PNG otherwise (PNG
// at the screen's pixel ratio). The file is written beside and put in place whole, or
// not at all.
toolkit::FileFault SavePicture(QWidget &form, QRect area, const QList<const QWidget *> &leftOut,
                               const QString &path);

} // namespace window
