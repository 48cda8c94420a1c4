// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/design_reliability.h"

#include "compute/free_station_observations.h"
#include "compute/free_station_reliability.h"

#include <cmath>

namespace compute {

DesignReliability ReliabilityOfDesign(DesignPoint station, const std::vector<DesignPoint> &targets,
                                      long double directionSigmaSeconds, AngleUnit unit) {
  FreeStationInput input;
  input.unit = unit;
  input.directionSigmaSeconds = directionSigmaSeconds;
  input.targets.reserve(targets.size());
  for (const DesignPoint &t : targets) {
    FreeStationTarget target;
    target.x = t.x;
    target.y = t.y;
    target.direction = FromRadians(std::atan2(t.x - station.x, t.y - station.y), unit);
    input.targets.push_back(target);
  }
  DesignReliability design;
  if (!ValidFreeStationInput(input) || !std::isfinite(station.x) || !std::isfinite(station.y)) {
    design.failure = FreeStationFailure::InvalidInput;
    return design;
  }
  const FreeStationObservations o = ObservationsOf(input);
  if (!EnoughObservations(o)) {
    design.failure = FreeStationFailure::TooFewObservations;
    return design;
  }
  if (AtATarget(o, station.x, station.y)) {
    design.failure = FreeStationFailure::AtTarget;
    return design;
  }
  // The design at the station itself, the circle's zero at north: the directions seen
  // from it are the readings, so every misclosure is zero.
  const Linearised<long double> l =
      Linearise(o, Unknowns<long double>(station.x, station.y, 0), 0, 0);
  if (!l.determined) {
    design.failure = TargetsOnOneLine(o.sights) ? FreeStationFailure::OnOneLine
                                                : FreeStationFailure::OnDangerCircle;
    return design;
  }
  const Cofactors cofactors = CofactorsOf(l);
  const ObservationVector<long double> residual =
      ObservationVector<long double>::Zero(l.design.rows());
  const std::vector<long double> sigma(o.list.size(), directionSigmaSeconds);
  const std::vector<ObservationReliability> reliability =
      ReliabilityOf(l, cofactors, residual, sigma, DefaultTestFigures());
  const auto redundancy = static_cast<int>(o.list.size()) - 3;
  design.check = redundancy <= 0   ? FreeStationCheck::NoRedundancy
                 : redundancy == 1 ? FreeStationCheck::BlunderNotLocalisable
                                   : FreeStationCheck::Localisable;
  design.ellipse = EllipseOfCovariance(cofactors(0, 0), cofactors(1, 1), cofactors(0, 1), unit);
  design.sights.reserve(targets.size());
  for (const ObservationReliability &r : reliability) {
    DesignSight sight;
    sight.redundancy = r.redundancy;
    if (r.shiftByMinimalBlunder)
      sight.shift = r.shiftByMinimalBlunder->length;
    design.sights.push_back(sight);
  }
  if (!cofactors.allFinite())
    design = {FreeStationFailure::NotConverged, FreeStationCheck::NoRedundancy, {}, {}};
  return design;
}

} // namespace compute
