// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/danger_circle.h"

#include "compute/circle.h"
#include "compute/loci_crossing.h"
#include "compute/seen_angles.h"
#include "window/form/form1.h"
#include "window/surface/hint_block.h"

namespace window {

namespace {

const QColor kSoundColour(128, 128, 128); // grey
const QColor kWeakColour(255, 128, 0);    // orange
const char *const kWeakHint = "Solución débil: la estación está cerca del círculo peligroso";

// Whether some point sees the angles set: the station drawn, or the loci's crossing.
bool StationExists(const SurfaceFigure &figure) {
  const compute::ResectionInput &in = figure.input;
  if (compute::SeesTheAngles(figure.result.XP, figure.result.YP, in))
    return true;
  const auto crossing = compute::LociCrossing(in);
  return crossing && compute::SeesTheAngles(crossing->x, crossing->y, in);
}

} // namespace

DangerCircle::DangerCircle(TForm1 &form) : form_(form) {}

void DangerCircle::Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) {
  const bool weak = Shown() && figure.stationKnown && compute::IsWeakAngleSum(figure.result.ENE) &&
                    StationExists(figure);
  form_.P->setToolTip(weak ? QString(kWeakHint) : QString());
  if (weak)
    figure.AddHint(hint_rank::kWeak, kWeakHint, kHintColour);
  if (!Shown())
    return;
  // Before the first change: the circle, grey; whether the station is weak waits.
  if (!figure.stationKnown)
    AddWaitingHint(figure);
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
