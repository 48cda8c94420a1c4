// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station's error ellipse, shown on request: the 95 % ellipse of the station for one
// fixed standard deviation of each of the three directions measured there, drawn in dark
// cyan round P, magnified by a round factor (1, 2 or 5 times a power of ten) so that it
// reads beside the station's marker, with a legend in the hint block that states the
// factor and the deviation. The window's units are pixels, so the deviation is far
// larger than a field's: chosen so that the start-up figure gives an ellipse some twenty
// pixels long before it is magnified. The ellipse belongs to the exact solution of the
// figure: where that finds no station, or where the routine's P stands more than a
// pixel from it (its guards move it near 0 and 200 grads), no ellipse is drawn and a
// hint says why. While check points show, the ellipse is the one from all the sights, and
// the one from A, B and C alone is drawn dashed beside it, at the same magnification.

#include "compute/field_resection.h"
#include "window/form/surface_drawing.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace window {

class CheckPoints;

class ErrorEllipse : public SurfaceDrawing {
public:
  // One direction's standard deviation, grads.
  static constexpr long double kSigmaGrads = 0.1L;
  // Dark cyan, dark enough that its legend reads at 4.5:1 or better on the surface.
  static const QColor kColour;
  // The semi-major axis the magnification aims at, pixels: the factor is the largest
  // round one that keeps it within this, and at least 1.
  static constexpr double kWantedSemiMajor = 50;
  // The farthest P may stand from the exact station for the ellipse to be drawn round it.
  static constexpr long double kLargestShift = 1;

  ErrorEllipse() = default;
  // The check points whose sights the ellipse takes in while they show.
  void UseCheckPoints(CheckPoints *checkPoints) { checkPoints_ = checkPoints; }
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

  // The figure as the field solver takes it: the window's y runs down, the field's north
  // up, so the points go with y negated and the angles as they are.
  static compute::FieldInput FieldInputOf(const compute::ResectionInput &in);
  // Why the window has no ellipse for a figure the field solver finds no station for.
  static QString FailureHint(compute::FieldFailure failure);
  // The legend of an ellipse drawn magnified by a factor.
  static QString Legend(double factor);

  // An ellipse round `centre` with semi-axes `a` along the unit vector `u` and `b`
  // across it, in the pen's colour, as the part of it within the area; dashed, it is
  // drawn in pieces of kDash pixels with gaps as long between them.
  static void DrawEllipse(toolkit::TCanvas &canvas, QPointF centre, double a, double b, QPointF u,
                          const QRectF &area, bool dashed = false);
  static constexpr double kDash = 4;

private:
  CheckPoints *checkPoints_ = nullptr;
};

} // namespace window
