// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/panel.h"

#include <QPainter>

namespace toolkit {

namespace {

// One ring of bevel: light top and left, dark bottom and right when raised.
void DrawBevel(QPainter &p, QRect r, TBevel bevel) {
  if (bevel == TBevel::bvNone)
    return;
  const QColor light = clWhite, dark(160, 160, 160);
  const QColor topLeft = bevel == TBevel::bvRaised ? light : dark;
  const QColor bottomRight = bevel == TBevel::bvRaised ? dark : light;
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

TPanel::TPanel(QWidget *parent, const QString &caption, TBevel outer, TBevel inner)
    : TControl<QFrame>(parent), caption_(caption), outer_(outer), inner_(inner) {
  setAutoFillBackground(true);
}

void TPanel::SetColor(const QColor &color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, color);
  setPalette(palette);
}

int TPanel::BevelWidth() const {
  return (outer_ != TBevel::bvNone ? 1 : 0) + (inner_ != TBevel::bvNone ? 1 : 0);
}

void TPanel::Align(QWidget *child, TAlign align) {
  aligned_.Add(child, align);
  const int b = BevelWidth();
  aligned_.Arrange(rect().adjusted(b, b, -b, -b));
}

void TPanel::resizeEvent(QResizeEvent *) {
  const int b = BevelWidth();
  aligned_.Arrange(rect().adjusted(b, b, -b, -b));
}

void TPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QRect r = rect().adjusted(0, 0, -1, -1);
  DrawBevel(p, r, outer_);
  if (outer_ != TBevel::bvNone)
    r.adjust(1, 1, -1, -1);
  DrawBevel(p, r, inner_);
  if (!caption_.isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, caption_);
  }
}

} // namespace toolkit
