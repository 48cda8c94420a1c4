// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/error_ellipse.h"

#include "compute/error_ellipse.h"
#include "compute/magnification.h"
#include "fieldresults/field_failure_text.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/surface/check_points.h"
#include "window/surface/hint_block.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace window {

const QColor ErrorEllipse::kColour(0, 110, 110); // dark cyan, 5.3:1 on the surface

namespace {

// The part of a segment within a rectangle, or nothing.
std::optional<QLineF> Clipped(QPointF from, QPointF to, const QRectF &area) {
  const QPointF d = to - from;
  double t0 = 0, t1 = 1;
  // Each side cuts the parameter range: p t <= q keeps the inner part.
  const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
  const double q[4] = {from.x() - area.left(), area.right() - from.x(), from.y() - area.top(),
                       area.bottom() - from.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return std::nullopt;
  }
  return QLineF(from + d * t0, from + d * t1);
}

} // namespace

void ErrorEllipse::DrawEllipse(toolkit::TCanvas &canvas, QPointF centre, double a, double b,
                               QPointF u, const QRectF &area, bool dashed) {
  const QPointF v(-u.y(), u.x());
  // Enough points that a chord strays under a quarter of a pixel from the curve even at
  // the ends of a long ellipse, where the sagitta is about a (π / n)² / 2; 16 at least.
  // Dashed, a chord is no longer than half a dash.
  double wanted = std::ceil(std::numbers::pi * std::sqrt(2 * a));
  if (dashed)
    wanted = std::max(wanted, std::ceil(2 * std::numbers::pi * a / (kDash / 2)));
  const int n = static_cast<int>(std::clamp(wanted, 16.0, 1024.0));
  auto at = [&](int i) {
    const double t = 2 * std::numbers::pi * i / n;
    return centre + u * (a * std::cos(t)) + v * (b * std::sin(t));
  };
  // Each run of pieces within the area, one polyline.
  QPolygon run;
  QPointF from = at(0);
  double along = 0; // the length drawn so far, for the dashes
  for (int i = 1; i <= n; ++i) {
    const QPointF to = at(i);
    const double middle = along + QLineF(from, to).length() / 2;
    along += QLineF(from, to).length();
    const bool gap = dashed && std::fmod(middle, 2 * kDash) >= kDash;
    const auto piece = gap ? std::nullopt : Clipped(from, to, area);
    if (piece && !run.isEmpty() && run.back() != piece->p1().toPoint()) {
      canvas.Polyline(run);
      run.clear();
    }
    if (piece) {
      if (run.isEmpty())
        run << piece->p1().toPoint();
      run << piece->p2().toPoint();
    } else if (!run.isEmpty()) {
      canvas.Polyline(run);
      run.clear();
    }
    from = to;
  }
  canvas.Polyline(run);
}

compute::FieldInput ErrorEllipse::FieldInputOf(const compute::ResectionInput &in) {
  compute::FieldInput field;
  field.xA = in.xA;
  field.yA = -static_cast<long double>(in.yA);
  field.xB = in.xB;
  field.yB = -static_cast<long double>(in.yB);
  field.xC = in.xC;
  field.yC = -static_cast<long double>(in.yC);
  field.alfa = in.alfa;
  field.beta = in.beta;
  field.unit = compute::AngleUnit::Grads;
  return field;
}

QString ErrorEllipse::FailureHint(compute::FieldFailure failure) {
  return FieldFailureHint(failure);
}

QString ErrorEllipse::Legend(double factor) {
  return QString("elipse 95 % ×%1, σ = 0.1 g").arg(factor, 0, 'f', 0);
}

void ErrorEllipse::Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) {
  if (!Shown())
    return;
  // Round the station, which waits for the first change.
  if (!figure.stationKnown) {
    AddWaitingHint(figure);
    return;
  }
  const compute::FieldSolution solution = compute::SolveFieldResection(FieldInputOf(figure.input));
  if (solution.failure != compute::FieldFailure::None) {
    // Where the hint block already says that no point sees the angles, that is the why.
    const bool said = solution.failure == compute::FieldFailure::AnglesNotSeen &&
                      figure.HasHint(hint_rank::kNoStation);
    figure.AddHint(hint_rank::kNoEllipse,
                   said ? QString("Sin elipse") : FailureHint(solution.failure), kHintColour);
    return;
  }
  // The ellipse is the exact station's: not drawn round a P the guards moved off it.
  const long double shift =
      std::hypot(figure.result.XP - solution.station.x, figure.result.YP + solution.station.y);
  if (!(shift <= kLargestShift)) {
    figure.AddHint(hint_rank::kNoEllipse,
                   QString("Sin elipse: la estación dibujada está a %1 px de la que ve los "
                           "ángulos")
                       .arg(static_cast<double>(shift), 0, 'f', 1),
                   kHintColour);
    return;
  }
  const compute::ErrorEllipse e = compute::StationErrorEllipse(
      solution.station, compute::ToRadians(kSigmaGrads, compute::AngleUnit::Grads),
      compute::AngleUnit::Grads);
  const double a = static_cast<double>(e.semiMajor95), b = static_cast<double>(e.semiMinor95);
  if (!std::isfinite(a) || !std::isfinite(b) || a <= 0)
    return;
  const double factor = compute::Magnification(a, kWantedSemiMajor);
  figure.AddHint(hint_rank::kLegend, Legend(factor), kColour);
  // The major axis's azimuth runs clockwise from the field's north; the window's y runs
  // down, so north is -y and the axis's direction is (sin, -cos) of it.
  auto axis = [](const compute::ErrorEllipse &ellipse) {
    const double azimuth =
        static_cast<double>(compute::ToRadians(ellipse.azimuth, compute::AngleUnit::Grads));
    return QPointF(std::sin(azimuth), -std::cos(azimuth));
  };
  const QRectF area = QRectF(figure.surface).adjusted(-4, -4, 4, 4);
  canvas.Pen.Color = kColour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::SolidLine;
  // With check points: the ellipse of all the sights, and the three-point one dashed.
  const compute::DesignReliability *all =
      checkPoints_ && checkPoints_->Count() > 0 ? checkPoints_->Design(figure) : nullptr;
  if (all) {
    const compute::ErrorEllipse &f = all->ellipse;
    DrawEllipse(canvas, QPointF(figure.station), double(f.semiMajor95) * factor,
                double(f.semiMinor95) * factor, axis(f), area);
    figure.AddHint(hint_rank::kLegend, "a trazos: la de A, B y C solos", kColour);
  }
  DrawEllipse(canvas, QPointF(figure.station), a * factor, b * factor, axis(e), area, all);
  // Its legend does not cover it, where it is small enough to stand clear of.
  const double reach = a * factor + 2;
  if (reach < figure.surface.width() / 4.0)
    figure.keepClear.push_back(
        QRectF(QPointF(figure.station) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach))
            .toAlignedRect());
}

} // namespace window
