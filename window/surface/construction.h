// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The construction that explains the station, shown on request: the circle of the points
// that see A and B under alfa (dark green), and the one of the points that see B and C
// under beta (purple), dashed. The station is where they cross, besides B. An angle of 0
// or 200 grads gives the line through its two points instead. Where the routine's
// station stands more than a pixel from the exact crossing (its +0.001 guards move it
// near 0 and 200 grads), a small ring in both colours marks the crossing, with its own
// label, where that crossing sees the angles (where it does not, no point does, and
// there is no ring).

#include "window/form/surface_drawing.h"

class TForm1;

namespace window {

class ExactStationMark;

class Construction : public SurfaceDrawing {
public:
  explicit Construction(TForm1 &form);
  Layer Place() const override { return Layer::BeneathFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

private:
  TForm1 &form_;
  ExactStationMark *mark_; // owned by the form
};

} // namespace window
