#pragma once
// A picture drawn at its own size in the top-left corner of the control. A transparent
// picture leaves every pixel of the colour of its bottom-left pixel undrawn.

#include "toolkit/control.h"

#include <QPixmap>

namespace toolkit {

class TImage : public TControl<QWidget> {
public:
  TImage(QWidget *parent, const QImage &picture, bool transparent);

protected:
  void paintEvent(QPaintEvent *) override;

private:
  QPixmap picture_;
};

} // namespace toolkit
