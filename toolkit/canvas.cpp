// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace toolkit {

namespace {

constexpr int kLong = 24; // pixels: a segment this long or longer is a line of its own

// The union of boxes, merged in halves: each merge of two regions costs what they hold,
// where adding the boxes one by one to a growing region costs what it holds at each box.
QRegion UnionOf(const QRect *boxes, std::size_t count) {
  if (count == 0)
    return {};
  if (count == 1)
    return QRegion(boxes[0]);
  const std::size_t half = count / 2;
  return UnionOf(boxes, half) | UnionOf(boxes + half, count - half);
}

constexpr int kGrid = 16; // pixels: the asked boxes' edges are rounded out to its lines

int GridLineBelow(int v) { return v - ((v % kGrid) + kGrid) % kGrid; }

// The box grown to the grid's lines around it.
QRect OnGrid(const QRect &box) {
  const int left = GridLineBelow(box.left()), top = GridLineBelow(box.top());
  const int right = GridLineBelow(box.right() + kGrid),
            bottom = GridLineBelow(box.bottom() + kGrid);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool IsLong(const TCanvas::Segment &s) {
  const QPoint d = s.to - s.from;
  return std::max(std::abs(d.x()), std::abs(d.y())) >= kLong;
}

// Whether a long segment lies where an earlier one of the figure lies, as wide or wider
// (a line drawn again over another in a colour of its own): its area is asked for already.
// A solid one covers the earlier ones there, which are then not painted.
bool Overdraws(std::vector<TCanvas::Segment> &figure, std::size_t index) {
  TCanvas::Segment &s = figure[index];
  if (!IsLong(s))
    return false;
  bool overdraws = false;
  for (std::size_t i = 0; i < index; ++i) {
    TCanvas::Segment &e = figure[i];
    if (!((e.from == s.from && e.to == s.to) || (e.from == s.to && e.to == s.from)))
      continue;
    overdraws = overdraws || e.width >= s.width;
    if (s.style == Qt::SolidLine && s.width >= e.width)
      e.covered = true;
  }
  return overdraws;
}

} // namespace

void TCanvas::Ask(const QRect &area) {
  // As QWidget::update: nothing for a surface that is not shown.
  if (!surface_.isVisible() || !surface_.updatesEnabled() || area.isEmpty())
    return;
  // Only a window is told of its update request.
  if (!surface_.isWindow()) {
    surface_.update(area);
    return;
  }
  // The first box goes to the surface at once, so that it asks for its repaint; the others
  // wait for it.
  if (asked_.empty())
    surface_.update(area);
  asked_.push_back(area);
}

void TCanvas::HandOverAsked() {
  // Each box grown to the grid's lines: the boxes of a step then share their edges, and
  // their union is a region of a few bands of a few rectangles, which the window's
  // repaint intersects with each control and clips by the opaque ones at less cost than
  // the hundreds of rectangles of the boxes as asked, for a few more pixels painted.
  for (QRect &box : asked_)
    box = OnGrid(box);
  if (asked_.size() > 1)
    surface_.update(UnionOf(asked_.data() + 1, asked_.size() - 1));
  asked_.clear();
}

void TCanvas::AskAreaOf(const Segment &s) {
  const QPoint d = s.to - s.from;
  const int length = std::max(std::abs(d.x()), std::abs(d.y()));
  const int pieces = std::clamp(length / kLong, 1, 64);
  const int margin = s.width + 1;
  for (int i = 0; i < pieces; ++i) {
    const QPoint a = s.from + d * i / pieces, b = s.from + d * (i + 1) / pieces;
    Ask(QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin));
  }
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  figure_.push_back({position_, to, Pen.Color, Pen.Width, Pen.Style});
  position_ = to;
  if (!Overdraws(figure_, figure_.size() - 1))
    AskAreaOf(figure_.back());
}

void TCanvas::Polyline(const QPolygon &points) {
  if (points.isEmpty())
    return;
  position_ = points.front();
  const int margin = Pen.Width + 1;
  const int polyline = static_cast<int>(polylineBoxes_.size());
  polylineBoxes_.push_back(points.boundingRect().adjusted(-margin, -margin, margin, margin));
  bool overdrawn = true;
  for (qsizetype i = 1; i < points.size(); ++i) {
    figure_.push_back({position_, points[i], Pen.Color, Pen.Width, Pen.Style, false, polyline});
    overdrawn = overdrawn && Overdraws(figure_, figure_.size() - 1);
    position_ = points[i];
  }
  if (overdrawn)
    return;
  Ask(polylineBoxes_.back());
}

void TCanvas::Circle(long double x, long double y, long double radius) {
  circles_.push_back({x, y, radius, Pen.Color, Pen.Width, Pen.Style});
  Ask(surface_.rect());
}

void TCanvas::Draw(QPoint at, const QPixmap &picture) {
  pictures_.push_back({at, picture});
  Ask(pictures_.back().Area());
}

void TCanvas::Text(const QString &name, QPoint at, const PlainText &text, const QColor &color) {
  const QSize size(static_cast<int>(std::ceil(text.size().width())),
                   QFontMetrics(text.font()).height());
  texts_.push_back({name, QRect(at, size), text, color});
  Ask(texts_.back().area);
}

const TCanvas::TextMark *TCanvas::TextNamed(const QString &name) const {
  for (const TextMark &m : texts_)
    if (m.name == name)
      return &m;
  return nullptr;
}

void TCanvas::Clear() {
  if (!circles_.empty()) {
    circles_.clear();
    figure_.clear();
    polylineBoxes_.clear();
    pictures_.clear();
    texts_.clear();
    Ask(surface_.rect());
    return;
  }
  // A run of short segments, one after the other (a polyline's), asks for one box: a
  // region of many small boxes costs more to paint than the few pixels it spares.
  // A long segment of a polyline goes as it came, with its polyline's box: where the
  // polyline is drawn again nearby, the old box and the new make a region of a few
  // rectangles, where the pieces of the line round the new box would make many.
  QRect run;
  QPoint runEnd;
  std::vector<bool> boxAsked(polylineBoxes_.size(), false);
  for (std::size_t i = 0; i < figure_.size(); ++i) {
    const Segment &s = figure_[i];
    if (IsLong(s)) {
      if (Overdraws(figure_, i))
        continue;
      if (s.polyline < 0)
        AskAreaOf(s);
      else if (!boxAsked[static_cast<std::size_t>(s.polyline)]) {
        boxAsked[static_cast<std::size_t>(s.polyline)] = true;
        Ask(polylineBoxes_[static_cast<std::size_t>(s.polyline)]);
      }
      continue;
    }
    if (!run.isNull() && s.from != runEnd) {
      Ask(run);
      run = QRect();
    }
    const int margin = s.width + 1;
    run |= QRect(s.from, s.to).normalized().adjusted(-margin, -margin, margin, margin);
    runEnd = s.to;
  }
  if (!run.isNull())
    Ask(run);
  for (const PictureMark &m : pictures_)
    Ask(m.Area());
  for (const TextMark &m : texts_)
    Ask(m.area);
  figure_.clear();
  polylineBoxes_.clear();
  pictures_.clear();
  texts_.clear();
}

void TCanvas::Translate(int dx, int dy) {
  for (CircleMark &c : circles_) {
    c.x += dx;
    c.y += dy;
  }
  for (Segment &s : figure_) {
    s.from += QPoint(dx, dy);
    s.to += QPoint(dx, dy);
  }
  for (QRect &box : polylineBoxes_)
    box.translate(dx, dy);
  for (PictureMark &m : pictures_)
    m.at += QPoint(dx, dy);
  for (TextMark &m : texts_)
    m.area.translate(dx, dy);
  for (QRect &area : asked_)
    area.translate(dx, dy);
  position_ += QPoint(dx, dy);
}

QPolygonF TCanvas::VisibleArc(const CircleMark &c, const QRectF &area) {
  const long double cx = area.center().x(), cy = area.center().y();
  const long double reach = std::hypot(area.width(), area.height()) / 2 + c.width + 2;
  const long double d = std::hypot(cx - c.x, cy - c.y);
  QPolygonF arc;
  // Nothing shows when the circle passes wholly outside the area, or wholly round it, or
  // when it is so large that it cannot be placed to a pixel.
  if (d - c.radius > reach || c.radius - d > reach || c.radius > 1e12L)
    return arc;
  long double from = 0, span = 2 * std::acos(-1.0L);
  int points = static_cast<int>(std::clamp<long double>(c.radius / 2, 32, 2048));
  if (c.radius > 2 * reach) {
    // Only the arc near the area: around the direction of its centre.
    const long double towards = std::atan2(cy - c.y, cx - c.x);
    const long double half = 1.5L * std::asin(std::min<long double>(1, reach / c.radius));
    from = towards - half;
    span = 2 * half;
    points = 512;
  }
  for (int i = 0; i <= points; ++i) {
    const long double t = from + span * i / points;
    arc << QPointF(static_cast<double>(c.x + c.radius * std::cos(t)),
                   static_cast<double>(c.y + c.radius * std::sin(t)));
  }
  return arc;
}

} // namespace toolkit
