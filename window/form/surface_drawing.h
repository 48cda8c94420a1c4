// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing over the window's surface beyond its stored layout (a circle, a construction,
// a hint beside the station): the one way such a drawing reaches the form. The form runs
// every drawing it was given at each recompute and when one is switched on or off, in
// the order they were added, those beneath the figure before its base lines and those
// over it after the observer is placed, and last the hint block, which shows the lines
// the others gave it. A drawing that is not shown still runs, to hide what it placed.

#include "compute/resection.h"
#include "toolkit/canvas.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace window {

// A line of the hint block beside the station. The block shows its lines by rank, the
// lowest (the most important) first, each text once.
struct HintLine {
  int rank;
  QString text;
  QColor colour;
};

// The ranks of the hint block's lines, most important first.
namespace hint_rank {
constexpr int kNoStation = 0;   // no point sees the angles as the routine reads them
constexpr int kWaiting = 5;     // the station waits for the first change
constexpr int kStationOff = 10; // the drawn station is not the one that sees them
constexpr int kWeak = 20;       // the station is weak
constexpr int kNoEllipse = 30;  // why an ellipse is not drawn
constexpr int kChecks = 50;     // what the sights can check
constexpr int kLegend = 100;    // what a drawing's picture means (an ellipse's legend)
} // namespace hint_rank

// What a drawing knows of the figure the recompute has just made.
struct SurfaceFigure {
  compute::ResectionInput input;   // the points (the markers' corners) and the angles
  compute::ResectionResult result; // what the routine computed from them
  QPoint station;                  // P as placed
  QRect surface;                   // the form's own rectangle
  // Where the hint block goes when there is room: below the station's tags, at their
  // left.
  QPoint hintPlace;
  // Whether the routine has run: before the first change of a point or an angle there is
  // no station, `result` holds nothing and `station` is P as laid out. A drawing then
  // shows only what needs no station, and says that the rest waits (AddWaitingHint).
  bool stationKnown = true;
  // The lines of the hint block, as the drawings give them, and what the block must not
  // cover beside the controls (a drawing's own small picture, as an ellipse).
  std::vector<HintLine> hints = {};
  std::vector<QRect> keepClear = {};

  void AddHint(int rank, const QString &text, const QColor &colour) {
    hints.push_back({rank, text, colour});
  }
  bool HasHint(int rank) const {
    for (const HintLine &line : hints)
      if (line.rank == rank)
        return true;
    return false;
  }
};

class SurfaceDrawing {
public:
  // Hints: after every other drawing (the hint block, which shows their lines).
  enum class Layer { BeneathFigure, OverFigure, Hints };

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
