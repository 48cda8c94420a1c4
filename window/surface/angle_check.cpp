// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/angle_check.h"

#include "compute/angle.h"
#include "compute/loci_crossing.h"
#include "compute/number_text.h"
#include "compute/seen_angles.h"
#include "window/surface/hint_block.h"

#include <cmath>

namespace window {

namespace {

// An angle as the hint shows it: hundredths with a decimal point, as the results bar
// writes them, rounded first and then brought into [0, 400) (no 400.00).
QString AngleText(long double grads) {
  const double shown = std::nearbyint(static_cast<double>(grads) * 100) / 100;
  return QString::fromStdString(
      compute::FormatHundredths(static_cast<double>(compute::IntoTurn(shown, 400.0L))));
}

// The hint for the station the routine drew, or none when it sees the angles asked for:
// its rank and its two lines.
struct Hint {
  int rank = 0;
  QString first, second;
};

Hint HintFor(const compute::ResectionInput &in, const compute::ResectionResult &r) {
  if (compute::SeesTheAngles(r.XP, r.YP, in))
    return {};
  // Whether some point does see them: the loci's crossing, which the routine's guards
  // moved the station away from; otherwise the angles cannot be met as the routine
  // reads them (its formula repeats every 200 grads).
  const auto crossing = compute::LociCrossing(in);
  const bool met = crossing && compute::SeesTheAngles(crossing->x, crossing->y, in);
  const QString first =
      met ? QString("La estación dibujada se aparta del punto que ve A, B y C bajo estos ángulos")
          : QString("Ningún punto ve A, B y C bajo estos ángulos tal como los lee la rutina");
  QString second;
  switch (compute::KnownPointAt(r.XP, r.YP, in)) {
  case compute::KnownPoint::A:
    second = "La estación dibujada está sobre A";
    break;
  case compute::KnownPoint::B:
    second = "La estación dibujada está sobre B";
    break;
  case compute::KnownPoint::C:
    second = "La estación dibujada está sobre C";
    break;
  case compute::KnownPoint::None: {
    const compute::SeenAngles seen = compute::AnglesSeenFrom(r.XP, r.YP, in);
    second = QString("La estación dibujada ve alfa %1 g y beta %2 g")
                 .arg(AngleText(seen.alfa), AngleText(seen.beta));
    break;
  }
  }
  return {met ? hint_rank::kStationOff : hint_rank::kNoStation, first, second};
}

} // namespace

void AngleCheck::Draw(toolkit::TCanvas &, SurfaceFigure &figure) {
  if (!Shown() || !figure.stationKnown)
    return;
  const Hint hint = HintFor(figure.input, figure.result);
  if (hint.first.isEmpty())
    return;
  figure.AddHint(hint.rank, hint.first, kHintColour);
  figure.AddHint(hint.rank, hint.second, kHintColour);
}

} // namespace window
