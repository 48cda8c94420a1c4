// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The construction that explains the station, shown on request: the circle of the points
// that see A and B under alfa, and the one of the points that see B and C under beta.
// The station is where they cross, besides B.

#include "compute/inscribed_angle.h"
#include "window/form1.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kAlfaColour(0, 128, 0);   // dark green
const QColor kBetaColour(128, 0, 128); // purple

} // namespace

void TForm1::DrawLocus(const TControl<QWidget> &from, const TControl<QWidget> &to,
                       long double angle, const QColor &colour) {
  const compute::InscribedLocus locus =
      compute::InscribedAngleLocus(from.Left(), from.Top(), to.Left(), to.Top(), angle);
  TCanvas &canvas = Canvas();
  canvas.Pen.Color = colour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::DashLine;
  if (locus.kind == compute::InscribedLocus::Kind::Circle) {
    canvas.Circle(locus.circle.x, locus.circle.y, locus.circle.radius);
  } else if (locus.kind == compute::InscribedLocus::Kind::Line) {
    // The line through the two points, on past both as far as the window could reach.
    const double dx = to.Left() - from.Left(), dy = to.Top() - from.Top();
    const double reach = 2.0 * (width() + height()) + std::abs(dx) + std::abs(dy);
    const double k = reach / std::hypot(dx, dy);
    auto end = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    canvas.MoveTo(end(from.Left() - dx * k), end(from.Top() - dy * k));
    canvas.LineTo(end(to.Left() + dx * k), end(to.Top() + dy * k));
  }
  canvas.Pen.Style = Qt::SolidLine;
}

void TForm1::DrawConstruction(const compute::ResectionInput &in) {
  if (!construction_->isChecked())
    return;
  DrawLocus(*A, *B, in.alfa, kAlfaColour);
  DrawLocus(*B, *C, in.beta, kBetaColour);
}
