// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field-data dialog's plan: the typed points, the station and its sights, north up
// and one scale for both axes, fitted to the widget's size; the station's 95 % error
// ellipse drawn magnified by a round factor written beside it. The free station's targets
// carry their names, and each sight the colour of its test.

#include "fieldjob/plan_data.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QStaticText>
#include <QWidget>

#include <array>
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
    bool operator==(const SightLine &) const = default;
  };
  // A point's mark as drawn: the triangle standing on it, and its colour.
  struct Mark {
    QPointF at;
    QColor colour;
    bool operator==(const Mark &) const = default;
  };
  // A point's name as drawn: where (its baseline's start, or the top left of a target's
  // name laid out), its text and colour, and which of the targets' names laid out it is
  // (none for A, B and C).
  struct Name {
    QPointF at;
    QString text;
    QColor colour;
    int laidOut = -1;
    bool operator==(const Name &) const = default;
  };
  // The plan's ground: its background and frame, the sights, the points' marks over them
  // and their names over all, drawn into an image and copied at each repaint for as long
  // as nothing in it moves by 1/64 of a device pixel or changes: a keystroke moves the
  // station by micrometres and the targets not at all, and fifty antialiased sights with
  // their marks and names cost more than all the rest of the plan. Their places are taken
  // to 1/64 of a device pixel whenever drawn, so the picture is the one a new plan draws
  // of the same data; the image is opaque, so that copying it is a copy of its pixels.
  struct Layer {
    std::vector<SightLine> sights; // the key with the rest but the image: device pixels,
    std::vector<Mark> marks;       // to 1/64
    std::vector<Name> names;
    QFont font;   // the names'
    int dpi = 0;  // the widget's, which the names' font sizes follow
    QImage image; // device pixels, no translation
  };
  // Draws the ground: through the layer where the device transform is a scale and a
  // translation by whole pixels, directly otherwise.
  void DrawGround(QPainter &p, const std::vector<SightLine> &sights, const std::vector<Mark> &marks,
                  const std::vector<Name> &names, const QFont &namesFont);

  Data data_;
  std::vector<QStaticText> names_; // the targets' names, laid out
  Layer layer_;
};

} // namespace window
