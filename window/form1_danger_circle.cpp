// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The danger circle, shown on request: the circle through A, B and C, on which a station
// cannot be determined. A context menu of the drawing surface switches it on and off.

#include "compute/circle.h"
#include "window/form1.h"

#include <QContextMenuEvent>

namespace {

const QColor kSoundColour(128, 128, 128); // grey
const QColor kWeakColour(255, 128, 0);    // orange
const char *const kWeakHint = "Solución débil: la estación está cerca del círculo peligroso";

} // namespace

void TForm1::CreateDangerCircleMenu() {
  surfaceMenu_ = new QMenu(this);
  surfaceMenu_->setObjectName("SurfaceMenu");
  dangerCircle_ = surfaceMenu_->addAction("Mostrar círculo peligroso");
  dangerCircle_->setObjectName("DangerCircle");
  dangerCircle_->setCheckable(true);
  connect(dangerCircle_, &QAction::toggled, this, [this] { Deliver([this] { ALFAChange(); }); });
}

void TForm1::contextMenuEvent(QContextMenuEvent *e) {
  // Only the window's own drawing surface offers it: not a control (whose own menu or
  // nothing comes instead), and not the right button that ends a drag.
  if (DragSource() || (e->reason() == QContextMenuEvent::Mouse && ControlAt(e->pos()))) {
    e->ignore();
    return;
  }
  surfaceMenu_->popup(e->globalPos());
}

void TForm1::DrawDangerCircle(const compute::ResectionResult &r) {
  if (!dangerCircle_->isChecked()) {
    P->setToolTip(QString());
    return;
  }
  const bool weak = compute::IsWeakAngleSum(r.ENE);
  P->setToolTip(weak ? QString(kWeakHint) : QString());
  const auto circle =
      compute::CircleThrough(A->Left(), A->Top(), B->Left(), B->Top(), C->Left(), C->Top());
  if (!circle)
    return;
  TCanvas &canvas = Canvas();
  canvas.Pen.Color = weak ? kWeakColour : kSoundColour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::DashLine;
  canvas.Circle(circle->x, circle->y, circle->radius);
  canvas.Pen.Style = Qt::SolidLine;
}
