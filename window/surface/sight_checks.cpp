// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/sight_checks.h"

#include "compute/field_resection.h"
#include "fieldresults/field_failure_text.h"
#include "window/surface/error_ellipse.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace window {

const compute::DesignReliability *SightChecks::Of(const SurfaceFigure &figure,
                                                  const std::vector<QPoint> &checkPoints) {
  const compute::ResectionInput &in = figure.input;
  Key key{{static_cast<long double>(in.xA), static_cast<long double>(in.yA),
           static_cast<long double>(in.xB), static_cast<long double>(in.yB),
           static_cast<long double>(in.xC), static_cast<long double>(in.yC), in.alfa, in.beta,
           figure.result.XP, figure.result.YP},
          checkPoints};
  if (computed_ && key == key_)
    return valid_ ? &design_ : nullptr;
  computed_ = true;
  key_ = std::move(key);
  // The figures are the exact station's, as the ellipse is: none for a P the routine's
  // guards moved off it.
  const compute::FieldSolution exact =
      compute::SolveFieldResection(ErrorEllipse::FieldInputOf(figure.input));
  valid_ = exact.failure == compute::FieldFailure::None &&
           std::hypot(figure.result.XP - exact.station.x, figure.result.YP + exact.station.y) <=
               ErrorEllipse::kLargestShift;
  design_ = {};
  if (!valid_)
    return nullptr;
  // The field's frame: y up.
  std::vector<compute::DesignPoint> targets = {
      {static_cast<long double>(in.xA), -static_cast<long double>(in.yA)},
      {static_cast<long double>(in.xB), -static_cast<long double>(in.yB)},
      {static_cast<long double>(in.xC), -static_cast<long double>(in.yC)}};
  for (QPoint p : checkPoints)
    targets.push_back({static_cast<long double>(p.x()), -static_cast<long double>(p.y())});
  design_ = compute::ReliabilityOfDesign({figure.result.XP, -figure.result.YP}, targets,
                                         kSigmaSeconds, compute::AngleUnit::Grads);
  valid_ = design_.failure == compute::FreeStationFailure::None &&
           design_.sights.size() == targets.size();
  return valid_ ? &design_ : nullptr;
}

QString SightChecks::WhyNone() const {
  // The station the sights would need is not the drawn one, or the sights do not fix it.
  if (design_.failure == compute::FreeStationFailure::None)
    return "Sin cifras de comprobación: no serían las de la estación dibujada";
  QString reason = FreeStationFailureText(design_.failure);
  if (!reason.isEmpty())
    reason[0] = reason[0].toLower();
  return "Sin cifras de comprobación: " + reason;
}

QString ChecksSentence(const compute::DesignReliability &design) {
  const auto sights = static_cast<int>(design.sights.size());
  QString sentence = QString("%1 visuales: ").arg(sights);
  switch (design.check) {
  case compute::FreeStationCheck::NoRedundancy:
    return sentence + "ninguna se comprueba";
  case compute::FreeStationCheck::BlunderNotLocalisable:
    sentence += "un error puede detectarse, pero no localizarse";
    break;
  case compute::FreeStationCheck::Localisable:
    sentence += "un error puede detectarse y localizarse";
    break;
  }
  // A sight the others do not check keeps most of its error however many sights there
  // are: the sentence must not promise that every error shows, and names every such sight.
  QStringList unchecked;
  for (std::size_t i = 0; i < design.sights.size(); ++i)
    if (compute::CheckOf(design.sights[i].redundancy) == compute::SightCheck::NotChecked)
      unchecked << SightChecks::kNames[i];
  if (unchecked.size() == 1)
    return sentence +
           QString("; en %1, que las demás no comprueban, pasa casi sin verse").arg(unchecked[0]);
  if (!unchecked.isEmpty()) {
    const QString last = unchecked.takeLast();
    return sentence + QString("; en %1 y %2, que las demás no comprueban, pasa casi sin verse")
                          .arg(unchecked.join(", "), last);
  }
  const auto weakest =
      std::min_element(design.sights.begin(), design.sights.end(),
                       [](const compute::DesignSight &a, const compute::DesignSight &b) {
                         return a.redundancy < b.redundancy;
                       });
  const auto at = static_cast<std::size_t>(weakest - design.sights.begin());
  return sentence + QString("; la más débil, %1 (r %2)")
                        .arg(SightChecks::kNames[at])
                        .arg(static_cast<double>(weakest->redundancy), 0, 'f', 2);
}

} // namespace window
