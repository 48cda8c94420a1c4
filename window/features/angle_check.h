// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of the drawn station, always on: after each recompute, the angles under which
// the routine's station sees A, B and C are compared with alfa and beta. Where either is
// more than half a grad off, or the station stands on a known point, an orange hint below
// the station's tags (under the weak hint when that shows too) says so and names the
// angles the station does see. The routine's formula repeats every 200 grads and its
// +0.001 guards move the station near 0 and 200; this says when that shows.

#include "window/features/hint_label.h"
#include "window/form/surface_drawing.h"

class TForm1;

namespace window {

class AngleCheck : public SurfaceDrawing {
public:
  explicit AngleCheck(TForm1 &form);
  // Over the figure: run after every drawing beneath it, the danger circle's hint among
  // them, so that this hint stands under that one.
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

private:
  HintLabel hint_;
};

} // namespace window
