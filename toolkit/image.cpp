// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/image.h"

#include <QBitmap>
#include <QPainter>

namespace toolkit {

TImage::TImage(QWidget *parent, Painter painter, bool transparent)
    : TControl<QWidget>(parent), painter_(std::move(painter)), transparent_(transparent) {}

const QPixmap &TImage::PictureFor(qreal devicePixelRatio) {
  if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatio) {
    const QImage image = painter_(devicePixelRatio);
    picture_ = QPixmap::fromImage(image);
    picture_.setDevicePixelRatio(devicePixelRatio);
    if (transparent_ && !image.isNull()) {
      const QColor key = image.pixelColor(0, image.height() - 1);
      picture_.setMask(picture_.createMaskFromColor(key, Qt::MaskInColor));
    }
  }
  return picture_;
}

void TImage::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawPixmap(0, 0, PictureFor(devicePixelRatioF()));
}

} // namespace toolkit
