// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A filled figure with a black one-pixel outline: a square or a circle.

#include "toolkit/control.h"

namespace toolkit {

enum class TShapeType { stSquare, stCircle };

class TShape : public TControl<QWidget> {
public:
  TShape(QWidget *parent, TShapeType type);
  QColor BrushColor() const { return brush_; }
  void SetBrushColor(const QColor &color);

protected:
  void paintEvent(QPaintEvent *) override;

private:
  TShapeType type_;
  QColor brush_ = clWhite;
};

} // namespace toolkit
