// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/construction.h"

#include "compute/inscribed_angle.h"
#include "compute/loci_crossing.h"
#include "compute/seen_angles.h"
#include "window/form/form1.h"
#include "window/surface/exact_station_mark.h"
#include "window/surface/hint_block.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {

const QColor kAlfaColour(0, 128, 0);   // dark green
const QColor kBetaColour(128, 0, 128); // purple
constexpr long double kShiftShown = 1; // pixels

// The points that see `from` and `to` under `angle`.
void DrawLocus(toolkit::TCanvas &canvas, QPoint from, QPoint to, long double angle,
               const QColor &colour, QRect surface) {
  const compute::InscribedLocus locus =
      compute::InscribedAngleLocus(from.x(), from.y(), to.x(), to.y(), angle);
  canvas.Pen.Color = colour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::DashLine;
  if (locus.kind == compute::InscribedLocus::Kind::Circle) {
    canvas.Circle(locus.circle.x, locus.circle.y, locus.circle.radius);
  } else if (locus.kind == compute::InscribedLocus::Kind::Line) {
    // The line through the two points, on past both as far as the window could reach.
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double reach = 2.0 * (surface.width() + surface.height()) + std::abs(dx) + std::abs(dy);
    const double k = reach / std::hypot(dx, dy);
    auto end = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    canvas.MoveTo(end(from.x() - dx * k), end(from.y() - dy * k));
    canvas.LineTo(end(to.x() + dx * k), end(to.y() + dy * k));
  }
  canvas.Pen.Style = Qt::SolidLine;
}

} // namespace

Construction::Construction(TForm1 &form) : form_(form), mark_(new ExactStationMark(&form)) {
  // Above the markers and the tags, beneath the panels and the other windowed controls.
  mark_->stackUnder(form.BitBtn1);
}

void Construction::Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) {
  mark_->hide();
  if (!Shown())
    return;
  const compute::ResectionInput &in = figure.input;
  const QPoint a(in.xA, in.yA), b(in.xB, in.yB), c(in.xC, in.yC);
  DrawLocus(canvas, a, b, in.alfa, kAlfaColour, figure.surface);
  DrawLocus(canvas, b, c, in.beta, kBetaColour, figure.surface);
  // Before the first change: the two circles; the ring, beside a station, waits.
  if (!figure.stationKnown) {
    AddWaitingHint(figure);
    return;
  }
  // Where the routine's guards put its station more than a pixel off the loci's exact
  // crossing, the crossing is marked: a small ring in both colours. Only where that
  // crossing sees the angles set: else it is no answer, and no ring suggests one.
  const auto crossing = compute::LociCrossing(in);
  if (!crossing || !compute::SeesTheAngles(crossing->x, crossing->y, in) ||
      std::hypot(figure.result.XP - crossing->x, figure.result.YP - crossing->y) <= kShiftShown)
    return;
  // The label clear of the station's marker and tags, and the points'.
  const TForm1 &w = form_;
  std::vector<QRect> taken;
  for (const QWidget *other : std::initializer_list<const QWidget *>{
           w.P, w.Label10, w.XP, w.Label11, w.YP, w.A, w.B, w.C, w.PA, w.PB, w.PC, w.XA, w.YA, w.XB,
           w.YB, w.XC, w.YC, w.Panel2})
    if (!other->isHidden())
      taken.push_back(other->geometry());
  // The observer, where the routine puts it once this drawing has run.
  taken.push_back(
      QRect(QPoint(w.Label10->Left() - w.Image2->Width(), w.Label10->Top() + 5), w.Image2->size()));
  mark_->ShowAt(QPointF(double(crossing->x), double(crossing->y)), taken, form_.ClientRect());
  figure.keepClear.push_back(mark_->geometry());
}

} // namespace window
