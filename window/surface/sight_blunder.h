// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reading error on one sight, shown on request ("Error en una visual": none at start, or
// one of A to E), of a size in grads set in its own box at the surface's lower left (0.5 g
// at start; its arrows, the wheel, the keys typed). The directions seen from the drawn
// station to the shown targets, the error added to the chosen one, are adjusted as a free
// station (σ 0.1 g each, the field's frame with y up): the station they give is drawn as
// its own marker with the path from P, every station adjusted without one sight as a small
// cross, both shifts magnified by one round factor; each sight in the colour of its test
// (passed, rejected, the probable blunder) with its w beside the target; and the hint
// block says what the figure does with the error.

#include "compute/blunder_lesson.h"
#include "toolkit/plain_text.h"
#include "window/form/surface_drawing.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QDoubleSpinBox;
class TForm1;

namespace window {

class CheckPoints;

class SightBlunder : public SurfaceDrawing {
public:
  // The choices of the menu, in order: no error, or the sight it is on.
  static const QStringList kChoices;
  // The same as the menu shows them, each with its key.
  static const QStringList kMenuTexts;
  // The colours of a sight's test, and of the adjusted station and the crosses.
  static const QColor kPassed, kRejected, kNamed, kUntested, kStationColour;
  // The error's size when first shown, in grads.
  static constexpr double kStartGrads = 0.5;

  SightBlunder(TForm1 &form, const CheckPoints &checkPoints);
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

  // The sight the error is on: 0 for none, 1 to 5 for A to E; the figure is drawn anew.
  int Sight() const { return sight_; }
  void SetSight(int choice);
  // The error's size in grads, as its box holds it.
  double Grads() const;
  void SetGrads(double grads);

  // The lesson of the figure last drawn with the error on a shown sight, or none.
  const compute::BlunderLesson *Lesson() const { return shown_ ? &lesson_ : nullptr; }
  // The adjusted station in the window's pixels (y down), while a lesson shows.
  QPointF AdjustedStation() const;
  // The shown sights as the last drawing saw them from the station (the field's frame, the
  // directions in grads), the error added where one is set on a shown sight.
  compute::FreeStationInput Readings() const { return readings_; }
  // The centres of the crosses of the stations without each sight, as last drawn.
  const std::vector<std::optional<QPoint>> &CrossPlaces() const { return crossPlaces_; }
  // The lines "Copiar resultados" adds while an error is set.
  std::vector<QStringList> ResultRows() const;

private:
  TForm1 &form_;
  const CheckPoints &checkPoints_;
  QDoubleSpinBox *size_;
  int sight_ = 0;
  bool shown_ = false;
  // What the lesson depends on, and the lesson found for it.
  std::optional<compute::BlunderLessonInput> key_;
  compute::BlunderLesson lesson_;
  compute::FreeStationInput readings_;
  // The w beside each target, as last laid out.
  std::array<toolkit::PlainText, 5> wTexts_;
  // The crosses' centres as last drawn, one per sight; none where it has none.
  std::vector<std::optional<QPoint>> crossPlaces_;
  std::array<QPixmap, 5> crossPictures_;
  QSize boxSize_;
  const QPixmap &CrossPicture(std::size_t sight);
};

} // namespace window
