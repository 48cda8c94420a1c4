// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/danger_circle.h"

#include "compute/circle.h"
#include "window/form/form1.h"

namespace window {

namespace {

const QColor kSoundColour(128, 128, 128); // grey
const QColor kWeakColour(255, 128, 0);    // orange
const char *const kWeakHint = "Solución débil: la estación está cerca del círculo peligroso";

} // namespace

DangerCircle::DangerCircle(TForm1 &form) : form_(form), hint_(form, "WeakHint") {}

void DangerCircle::Draw(TCanvas &canvas, SurfaceFigure &figure) {
  const bool weak = Shown() && compute::IsWeakAngleSum(figure.result.ENE);
  form_.P->setToolTip(weak ? QString(kWeakHint) : QString());
  // Just below the station's coordinate tags, moving with them.
  hint_.Place(figure, weak ? QString(kWeakHint) : QString());
  if (!Shown())
    return;
  const compute::ResectionInput &in = figure.input;
  const auto circle = compute::CircleThrough(in.xA, in.yA, in.xB, in.yB, in.xC, in.yC);
  if (!circle)
    return;
  canvas.Pen.Color = weak ? kWeakColour : kSoundColour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::DashLine;
  canvas.Circle(circle->x, circle->y, circle->radius);
  canvas.Pen.Style = Qt::SolidLine;
}

} // namespace window
