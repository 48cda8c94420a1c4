// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field-data dialog's plan: the typed points, the station and its sights, north up
// and one scale for both axes, fitted to the widget's size; the station's 95 % error
// ellipse drawn magnified by a round factor written beside it. The free station's targets
// carry their names, and each sight the colour of its test; a warning where the colours
// name no sight at fault.

#include "fieldresults/plan_data.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QStaticText>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace window {

class FieldPlan : public QWidget {
  Q_OBJECT

public:
  using Point = PlanData::Point;
  using Ellipse = PlanData::Ellipse;
  using Sight = SightVerdict;
  using Target = PlanData::Target;
  using Data = PlanData;

  explicit FieldPlan(QWidget *parent = nullptr);

  void Show(const Data &data);
  const Data &Shown() const { return data_; }

  // The most of the list's points not sighted the plan draws: those inside its frame,
  // the nearest to the station (to the plan's middle without one) first. A line says how
  // many it leaves out. The frame is fitted to the sights, the three points and the
  // station; to the list's points only where there is none of them.
  static constexpr std::size_t kMostListed = 300;
  // How many of the list's points the plan last drawn left out.
  std::size_t ListedNotDrawn() const { return listedNotDrawn_; }

  // The ellipse's colour, used by nothing else in the plan.
  static QColor EllipseColour();
  // A sight's colour, and an unused target's.
  static QColor SightColour(Sight sight) { return window::SightColour(sight); }

  // The round magnification (1, 2 or 5 times a power of ten, at least 1) that draws a
  // semi-axis of `semiMajorPixels` at most `wanted` pixels long, as long as that allows.
  static double Magnification(double semiMajorPixels, double wanted);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  // A sight as drawn: its line on the plan, its colour and its pen's width.
  struct SightLine {
    QLineF line;
    QColor colour;
    double width = 1;
    Qt::PenStyle style = Qt::SolidLine;
  };
  // A point's mark as drawn: the triangle standing on it, and its colour.
  struct Mark {
    QPointF at;
    QColor colour;
  };
  // A point's name as drawn: where (its baseline's start, or the top left of a target's
  // name laid out), its text and colour, and which of the targets' names laid out it is
  // (none for A, B and C).
  struct Name {
    QPointF at;
    QString text;
    QColor colour;
    int laidOut = -1;
  };
  // The plan's ground: its background and frame, the sights, the points' marks over them
  // and their names over all.
  struct Ground {
    std::vector<SightLine> sights;
    std::vector<Mark> marks;
    std::vector<Name> names;
  };
  // What the ground is drawn from: the points shown, the plan's scale and centre, the
  // station's place to 1/64 of a device pixel, and the widget's size, pixels and font.
  struct GroundKey {
    unsigned points = 0; // the points shown, their names and sights: see pointsShown_
    double scale = 0;    // plan pixels per metre
    long double centreX = 0, centreY = 0;
    std::optional<QPointF> station; // device pixels, to 1/64
    QSize size;
    double pixelScale = 0; // device pixels per plan pixel
    QFont font;            // the names'
    int dpi = 0;           // the widget's, which the names' font sizes follow
    bool operator==(const GroundKey &) const = default;
  };
  // The ground drawn into an image and copied at each repaint for as long as its key is
  // the same: a keystroke moves the station by micrometres and the targets not at all,
  // and ten thousand antialiased sights with their marks and names cost far more than all
  // the rest of the plan; the key is told without going through the targets. The places
  // are taken to 1/64 of a device pixel whenever drawn, so the picture is the one a new
  // plan draws of the same data; the image is opaque, so that copying it is a copy of its
  // pixels.
  struct Layer {
    std::optional<GroundKey> key;
    QImage image; // device pixels, no translation
  };
  // Draws the ground: through the layer where the device transform is a scale and a
  // translation by whole pixels, directly otherwise. `ground` gives it in plan pixels, and
  // is asked for only when the ground is drawn.
  void DrawGround(QPainter &p, GroundKey key, const std::function<Ground()> &ground);

  // The smallest box that holds some points.
  struct Box {
    Point low, high;
    Box With(Point q) const {
      return {{std::min(low.x, q.x), std::min(low.y, q.y)},
              {std::max(high.x, q.x), std::max(high.y, q.y)}};
    }
  };

  // Where the plan puts a point: one scale for both axes, the points' box centred.
  struct View {
    std::optional<Box> box; // the points' and the station's
    long double centreX = 0, centreY = 0;
    double spanX = 0, spanY = 0;
    double scale = 1; // pixels per metre
    QPointF middle;
    QPointF OnPlan(Point q) const;
  };
  View Fit() const;
  Ground MakeGround(const View &view, const QFont &bold) const;
  void DrawStation(QPainter &p, const View &view, const QFont &bold) const;
  // Where a text beside the station goes: `reach` right or left of it, below or above,
  // clear of the points' names and the scale bar where it can be; its baseline's start.
  QPointF ClearPlace(const View &view, const QFont &bold, QPointF at, double reach,
                     const QString &text) const;
  void DrawSightKey(QPainter &p, const View &view) const;
  void DrawWarning(QPainter &p) const;
  // How many of the list's points are not drawn.
  void DrawListedLeftOut(QPainter &p) const;
  void DrawScaleBar(QPainter &p, const View &view) const;

  Data data_;
  mutable std::size_t listedNotDrawn_ = 0;
  std::optional<Box> box_; // the typed points', A, B, C and the targets
  // Counts the Show calls that changed the points shown, their names or sights.
  unsigned pointsShown_ = 0;
  std::vector<QStaticText> names_; // the targets' names, laid out
  Layer layer_;
};

} // namespace window
