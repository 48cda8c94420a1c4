// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station's error ellipse, shown on request: the 95 % ellipse of the station for one
// fixed standard deviation of each of the three directions measured there, drawn in dark
// cyan round P with a legend below the station's tags, drawn on the surface over the
// figure, that states the deviation. The
// window's units are pixels, so the deviation is far larger than a field's: chosen so
// that the start-up figure gives an ellipse some twenty pixels long. The ellipse comes
// from the exact solution of the figure; where that finds no station, an orange hint
// says why instead.

#include "compute/field_resection.h"
#include "window/features/hint_label.h"
#include "window/form/surface_drawing.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class TForm1;

namespace window {

class ErrorEllipse : public SurfaceDrawing {
public:
  // One direction's standard deviation, grads.
  static constexpr long double kSigmaGrads = 0.1L;
  static const QColor kColour;
  // The legend beside the station's tags.
  static constexpr const char *kLegend = "elipse 95 %, σ = 0,1 g";

  explicit ErrorEllipse(TForm1 &form);
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

  // The figure as the field solver takes it: the window's y runs down, the field's north
  // up, so the points go with y negated and the angles as they are.
  static compute::FieldInput FieldInputOf(const compute::ResectionInput &in);
  // Why the window has no ellipse for a figure the field solver finds no station for.
  static QString FailureHint(compute::FieldFailure failure);

private:
  TForm1 &form_;
  QPixmap legend_;
  HintLabel hint_;
};

} // namespace window
