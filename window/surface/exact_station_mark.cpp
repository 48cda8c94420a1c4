// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/exact_station_mark.h"

#include "window/look/layout_fonts.h"
#include "window/surface/hint_block.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace window {

namespace {
const QColor kAlfaColour(0, 128, 0);   // the construction's dark green
const QColor kBetaColour(128, 0, 128); // and its purple
} // namespace

ExactStationMark::ExactStationMark(QWidget *parent) : QWidget(parent) {
  setObjectName("ExactStationMark");
  setFont(LayoutFont(11, false));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

QString ExactStationMark::Label() const { return "estación exacta"; }

void ExactStationMark::ShowAt(QPointF crossing, const std::vector<QRect> &taken, QRect area) {
  crossing_ = crossing;
  const QFontMetrics metrics(font());
  const QSize text(metrics.horizontalAdvance(Label()) + 1, metrics.height());
  const QPoint c(int(std::lround(double(crossing.x()))), int(std::lround(double(crossing.y()))));
  const int r = kOuterRadius + 1, gap = 3;
  const QRect ring(c - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
  // Right of the ring, left of it, above it, below it: the first clear of what is taken.
  const QPoint places[] = {
      QPoint(ring.right() + gap, c.y() - text.height() / 2),
      QPoint(ring.left() - gap - text.width(), c.y() - text.height() / 2),
      QPoint(c.x() - text.width() / 2, ring.top() - gap - text.height()),
      QPoint(c.x() - text.width() / 2, ring.bottom() + gap),
  };
  QRect label(places[0], text);
  for (const QPoint &at : places) {
    const QRect candidate(at, text);
    if (!area.contains(candidate))
      continue;
    if (std::none_of(taken.begin(), taken.end(),
                     [&](const QRect &t) { return t.intersects(candidate); })) {
      label = candidate;
      break;
    }
  }
  const QRect whole = ring | label;
  setGeometry(whole);
  label_ = label.translated(-whole.topLeft());
  show();
  update();
}

void ExactStationMark::paintEvent(QPaintEvent *) {
  QPainter painter(this); // unsmoothed, as the figure is drawn
  const QPointF c = crossing_ - QPointF(pos());
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kAlfaColour, 2));
  painter.drawEllipse(c, kOuterRadius, kOuterRadius);
  painter.setPen(QPen(kBetaColour, 1));
  painter.drawEllipse(c, kInnerRadius, kInnerRadius);
  painter.setPen(kHintColour);
  painter.drawText(label_, Qt::AlignLeft | Qt::AlignVCenter, Label());
}

} // namespace window
