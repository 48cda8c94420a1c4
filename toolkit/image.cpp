#include "toolkit/image.h"

#include <QBitmap>
#include <QPainter>

namespace toolkit {

TImage::TImage(QWidget *parent, const QImage &picture, bool transparent)
    : TControl<QWidget>(parent), picture_(QPixmap::fromImage(picture)) {
  if (transparent && !picture.isNull()) {
    const QColor key = picture.pixelColor(0, picture.height() - 1);
    picture_.setMask(picture_.createMaskFromColor(key, Qt::MaskInColor));
  }
}

void TImage::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

} // namespace toolkit
