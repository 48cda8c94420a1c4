// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The danger circle, shown on request: the circle through A, B and C, on which a station
// cannot be determined. Grey while the station is sound; orange, with a hint below the
// station's tags (and as the station's tool tip), when it is weak.

#include "window/features/hint_label.h"
#include "window/form/surface_drawing.h"

class TForm1;

namespace window {

class DangerCircle : public SurfaceDrawing {
public:
  explicit DangerCircle(TForm1 &form);
  Layer Place() const override { return Layer::BeneathFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

private:
  TForm1 &form_;
  HintLabel hint_;
};

} // namespace window
