// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The danger circle, shown on request: the circle through A, B and C, on which a station
// cannot be determined. Grey while the station is sound; orange, with a hint (also the
// station's tool tip), when it is weak. A weak station is one that exists: where no
// point sees the angles, the angle check says so and nothing is said of weakness.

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
};

} // namespace window
