// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing over the window's surface beyond its stored layout (a circle, a construction,
// a hint beside the station): the one way such a drawing reaches the form. The form runs
// every drawing it was given at each recompute, in the order they were added, those
// beneath the figure before its base lines and those over it after the observer is
// placed. A drawing that is not shown still runs, to hide what it placed.

#include "compute/resection.h"
#include "toolkit/canvas.h"

#include <QPoint>
#include <QRect>

namespace window {

// What a drawing knows of the figure the recompute has just made.
struct SurfaceFigure {
  compute::ResectionInput input;   // the points (the markers' corners) and the angles
  compute::ResectionResult result; // what the routine computed from them
  QPoint station;                  // P as placed
  QRect surface;                   // the form's own rectangle
  // Where a hint text goes: below the station's tags, at their left. A hint that shows
  // moves it down by its own height, so that the next one stands under it.
  QPoint hintPlace;
};

class SurfaceDrawing {
public:
  enum class Layer { BeneathFigure, OverFigure };

  virtual ~SurfaceDrawing() = default;
  virtual Layer Place() const = 0;
  virtual void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) = 0;

  // Shown or not, as the user asked; off at start.
  bool Shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

private:
  bool shown_ = false;
};

} // namespace window
