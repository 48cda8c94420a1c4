// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/shape.h"

#include <QPainter>

namespace toolkit {

TShape::TShape(QWidget *parent, TShapeType type) : TControl<QWidget>(parent), type_(type) {}

void TShape::SetBrushColor(const QColor &color) {
  if (brush_ == color)
    return;
  brush_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setPen(QPen(clBlack, 1));
  painter.setBrush(brush_);
  const QRect r = rect().adjusted(0, 0, -1, -1);
  if (type_ == TShapeType::stCircle) {
    // A circle in the largest square that fits, centred.
    const int side = std::min(r.width(), r.height());
    painter.drawEllipse(
        QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side));
  } else {
    painter.drawRect(r);
  }
}

} // namespace toolkit
