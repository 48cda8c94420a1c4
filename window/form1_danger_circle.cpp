// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The danger circle, shown on request: the circle through A, B and C, on which a station
// cannot be determined. Grey while the station is sound; orange, with a hint below the
// station's tags, when it is weak.

#include "compute/circle.h"
#include "window/default_font.h"
#include "window/form1.h"

namespace {

const QColor kSoundColour(128, 128, 128); // grey
const QColor kWeakColour(255, 128, 0);    // orange
const char *const kWeakHint = "Solución débil: la estación está cerca del círculo peligroso";

} // namespace

void TForm1::CreateWeakHint() {
  weakHint_ = new TLabel(this, kWeakHint);
  weakHint_->setObjectName("WeakHint");
  SetFontStyle(weakHint_, window::LayoutFont(11, false), kWeakColour);
  weakHint_->adjustSize();
  weakHint_->hide();
  weakHint_->lower(); // beneath the markers and the panels, like the other tags
}

void TForm1::DrawDangerCircle(const compute::ResectionResult &r) {
  const bool shown = dangerCircle_->isChecked();
  const bool weak = shown && compute::IsWeakAngleSum(r.ENE);
  P->setToolTip(weak ? QString(kWeakHint) : QString());
  // Just below the station's coordinate tags, moving with them.
  weakHint_->move(Label10->Left(),
                  std::max(Label11->Top() + Label11->height(), YP->Top() + YP->height()));
  weakHint_->setVisible(weak);
  if (!shown)
    return;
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
