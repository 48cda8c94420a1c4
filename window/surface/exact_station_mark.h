// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The construction's mark of the exact station, where the routine's guards put the drawn
// station off it: a small ring in both loci's colours at the loci's crossing, and beside
// it its own short label, "estación exacta". Above the station's tags, so none covers
// it, and beneath the panels; the label stands on the side clear of the tags and the
// markers. It is only read: the pointer passes through it.

#include <QPointF>
#include <QWidget>

#include <vector>

namespace window {

class ExactStationMark : public QWidget {
  Q_OBJECT

public:
  static constexpr int kOuterRadius = 6, kInnerRadius = 3;

  explicit ExactStationMark(QWidget *parent);
  // Shows the mark at the crossing, its label clear of these rectangles of the surface.
  void ShowAt(QPointF crossing, const std::vector<QRect> &taken, QRect area);
  QPointF Crossing() const { return crossing_; }
  QString Label() const;
  // The label's rectangle on the surface.
  QRect LabelGeometry() const { return label_.translated(pos()); }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  QPointF crossing_;
  QRect label_; // within the widget
};

} // namespace window
