// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture drawn at its own size in the top-left corner of the control. A transparent
// picture leaves every pixel of the colour of its bottom-left pixel undrawn. The picture
// is painted by a function for the screen's pixel ratio, so it is as sharp on a high
// resolution screen as on any other.

#include "toolkit/control.h"

#include <QPixmap>

#include <functional>

namespace toolkit {

class TImage : public TControl<QWidget> {
public:
  // Paints the picture for a device pixel ratio.
  using Painter = std::function<QImage(qreal devicePixelRatio)>;
  TImage(QWidget *parent, Painter painter, bool transparent);

protected:
  void paintEvent(QPaintEvent *) override;

private:
  const QPixmap &PictureFor(qreal devicePixelRatio);

  Painter painter_;
  bool transparent_;
  QPixmap picture_;
};

} // namespace toolkit
