// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of the drawn station, always on: after each recompute, the angles under which
// the routine's station sees A, B and C are compared with alfa and beta. Where either is
// more than half a grad off, or the station stands on a known point, the hint block says
// so first of all and names the angles the station does see. The routine's formula repeats every
// 200 grads and its +0.001 guards move the station near 0 and 200; this says when that shows.

#include "window/form/surface_drawing.h"

namespace window {

class AngleCheck : public SurfaceDrawing {
public:
  AngleCheck() { SetShown(true); }
  // Over the figure, before the drawings over it that read its lines (the ellipse).
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;
};

} // namespace window
