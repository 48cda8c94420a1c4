// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check points D and E, shown on request (none at start, D, or D and E): known points
// beyond A, B and C that the station also sights. Each is a small square in violet with
// its tag and coordinates' tags as the others carry them, dragged about as A, B and C are.
// The station stays the routine's, from A, B, C and the angles; the directions to the
// check points are those seen from it. While they show, every sight is drawn in the colour
// of how well the others check it, beside each target its redundancy number and the shift
// of the station by the smallest blunder its test would find, and a line of the hint block
// below the station's tags says what the sights can do. Where the drawn station is not
// the one that sees A, B and C under the angles set, the figures would belong to no
// station drawn: the hint block says so instead.

#include "toolkit/plain_text.h"
#include "window/form/surface_drawing.h"
#include "window/surface/sight_checks.h"

#include <QFont>
#include <QStringList>

#include <array>
#include <vector>

class TForm1;
namespace toolkit {
class TShape;
} // namespace toolkit

namespace window {

class CheckPointTags;

class CheckPoints : public SurfaceDrawing {
public:
  // Violet: the markers, their tags and the line of the hint block.
  static const QColor kColour;
  // The choices of the menu, in order: how many check points show; each with its letter
  // after the &.
  static const QStringList kChoices;

  explicit CheckPoints(TForm1 &form);
  Layer Place() const override { return Layer::OverFigure; }
  void Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) override;

  // How many check points show, 0 to 2; the figure is drawn anew.
  int Count() const { return count_; }
  void SetCount(int count);

  // The shown check points' markers' corners, D first.
  std::vector<QPoint> Points() const;
  // The design of the figure last drawn with the check points shown, or none.
  const compute::DesignReliability *Design(const SurfaceFigure &figure);
  // The lines "Copiar resultados" adds while check points show: their coordinates, and
  // for each sight its redundancy number and the station's shift, where there are figures.
  std::vector<QStringList> ResultRows() const;

private:
  struct Point {
    toolkit::TShape *marker;
    CheckPointTags *tags;
  };
  void PlaceTags(const Point &point, bool shown);
  // Where a figure of this size goes beside its target, clear of the floating panel.
  QPoint FigurePlace(QPoint target, QPoint offset, QSizeF textSize, const QFont &font) const;

  TForm1 &form_;
  int count_ = 0;
  std::array<Point, 2> points_;
  // The figures beside the targets, A to E, drawn on the surface as texts of these names
  // ("FiguresA"), each as last laid out.
  struct Figures {
    QString name;
    toolkit::PlainText text;
  };
  std::array<Figures, 5> figures_;
  SightChecks checks_;
  const compute::DesignReliability *shownDesign_ = nullptr;
};

} // namespace window
