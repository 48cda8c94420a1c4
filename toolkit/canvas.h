// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form's drawing surface. Lines drawn with MoveTo and LineTo are kept as the form's
// figure, which the form paints over its background and beneath its controls at every
// repaint, until the figure is cleared.

#include <QColor>
#include <QPoint>
#include <QPolygonF>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace toolkit {

struct TPen {
  QColor Color{0, 0, 0};
  int Width = 1;
  Qt::PenStyle Style = Qt::SolidLine;
};

class TCanvas {
public:
  struct Segment {
    QPoint from, to;
    QColor color;
    int width;
    Qt::PenStyle style;
  };
  // A circle's outline, drawn beneath the lines.
  struct CircleMark {
    long double x, y, radius;
    QColor color;
    int width;
    Qt::PenStyle style;
  };

  explicit TCanvas(QWidget &surface) : surface_(surface) {}

  TPen Pen;
  void MoveTo(int x, int y) { position_ = QPoint(x, y); }
  void LineTo(int x, int y);

  void Circle(long double x, long double y, long double radius);

  const std::vector<Segment> &Figure() const { return figure_; }
  const std::vector<CircleMark> &Circles() const { return circles_; }
  // The part of a circle that can show in a rectangle, as a polyline (a huge circle is
  // only the arc that crosses it).
  static QPolygonF VisibleArc(const CircleMark &circle, const QRectF &area);
  void Clear();
  void Translate(int dx, int dy);

private:
  QWidget &surface_;
  QPoint position_;
  std::vector<Segment> figure_;
  // The area the segments cover, gathered as they are drawn so that clearing them does
  // not measure them again.
  QRegion figureArea_;
  std::vector<CircleMark> circles_;
};

} // namespace toolkit
