// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form's drawing surface. Lines drawn with MoveTo and LineTo are kept as the form's
// figure, which the form paints over its background and beneath its controls at every
// repaint, until the figure is cleared.

#include "toolkit/plain_text.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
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
    // Drawn over by a later segment of the same place, solid and as wide: not painted.
    bool covered = false;
    // The polyline it belongs to (an index into the polylines' boxes), or none (-1): its
    // area is asked for as that polyline's box when it is drawn and again when it goes.
    int polyline = -1;
  };
  // A circle's outline, drawn beneath the lines.
  struct CircleMark {
    long double x, y, radius;
    QColor color;
    int width;
    Qt::PenStyle style;
  };

  // A picture over the lines (a text drawn once, say), at its top left.
  struct PictureMark {
    QPoint at;
    QPixmap picture;
    QRect Area() const { return QRect(at, picture.deviceIndependentSize().toSize()); }
  };

  // A text over everything else the figure holds, opaque in the surface's colour as a
  // label is, with its top left at a place. Its owner lays it out once for each text it
  // shows, so that a text kept from one drawing to the next is not laid out again. Named,
  // so that it can be found.
  struct TextMark {
    QString name;
    QRect area;
    PlainText text;
    QColor color;
  };

  explicit TCanvas(QWidget &surface) : surface_(surface) {}

  TPen Pen;
  void MoveTo(int x, int y) { position_ = QPoint(x, y); }
  void LineTo(int x, int y);
  // Lines through the points in turn, from the first (where the pen then stays), as
  // LineTo would draw them; the surface is asked once to paint them all.
  void Polyline(const QPolygon &points);

  void Circle(long double x, long double y, long double radius);

  // A picture with its top left at a place: painted as it is, nothing laid out again.
  void Draw(QPoint at, const QPixmap &picture);

  // A text with its top left at a place, as high as the font's lines.
  void Text(const QString &name, QPoint at, const PlainText &text, const QColor &color);

  const std::vector<Segment> &Figure() const { return figure_; }
  const std::vector<CircleMark> &Circles() const { return circles_; }
  const std::vector<PictureMark> &Pictures() const { return pictures_; }
  const std::vector<TextMark> &Texts() const { return texts_; }
  // The text of that name, or none.
  const TextMark *TextNamed(const QString &name) const;
  // The part of a circle that can show in a rectangle, as a polyline (a huge circle is
  // only the arc that crosses it).
  static QPolygonF VisibleArc(const CircleMark &circle, const QRectF &area);
  void Clear();
  void Translate(int dx, int dy);

  // Gives the surface the areas asked to be painted since the last time, as one region.
  // The surface calls it when it is about to paint (at its update request): a drawing asks
  // for many small boxes, and the surface adding each to a growing region would cost more
  // than painting them.
  void HandOverAsked();

private:
  // Asks for an area of the surface to be painted.
  void Ask(const QRect &area);
  // The area a segment covers: the boxes of short pieces of it, so that a long diagonal
  // line does not ask for the whole rectangle it spans.
  void AskAreaOf(const Segment &s);

  QWidget &surface_;
  std::vector<QRect> asked_; // the first of them given to the surface already
  QPoint position_;
  std::vector<Segment> figure_;
  std::vector<QRect> polylineBoxes_; // each with its margin
  std::vector<CircleMark> circles_;
  std::vector<PictureMark> pictures_;
  std::vector<TextMark> texts_;
};

} // namespace toolkit
