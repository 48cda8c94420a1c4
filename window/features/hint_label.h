// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hint beside the station: a line of orange text below the station's tags that says
// what a drawing found (a weak figure, angles no point sees, no ellipse). Hints stand one
// under the other and move with the tags. A hint is only read: the pointer passes through
// it, so it never stops a point being dragged over it, and a right click on it is a
// click on the bare surface.

#include "window/form/surface_drawing.h"

#include <QString>

class QWidget;
namespace toolkit {
class TLabel;
}

namespace window {

class HintLabel {
public:
  HintLabel(QWidget &form, const char *name);

  // Shows the text at the figure's hint place and moves that place below it; an empty
  // text hides the hint.
  void Place(SurfaceFigure &figure, const QString &text);

private:
  toolkit::TLabel *label_;
};

} // namespace window
