// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/blunder_lesson.h"

#include <cmath>

namespace compute {

FreeStationInput BlunderLessonReadings(const BlunderLessonInput &input) {
  FreeStationInput readings;
  readings.unit = input.unit;
  readings.directionSigmaSeconds = input.directionSigmaSeconds;
  readings.targets.reserve(input.targets.size());
  for (std::size_t i = 0; i < input.targets.size(); ++i) {
    const DesignPoint &t = input.targets[i];
    FreeStationTarget target;
    target.name = std::string(1, static_cast<char>('A' + i));
    target.x = t.x;
    target.y = t.y;
    target.direction =
        FromRadians(std::atan2(t.x - input.station.x, t.y - input.station.y), input.unit) +
        (i == input.blunderSight ? input.blunder : 0);
    readings.targets.push_back(std::move(target));
  }
  return readings;
}

BlunderLesson TeachBlunder(const BlunderLessonInput &input) {
  FreeStationInput readings = BlunderLessonReadings(input);
  const FreeStationResult all = SolveFreeStation(readings);
  BlunderLesson lesson;
  lesson.failure = all.failure;
  if (all.failure != FreeStationFailure::None)
    return lesson;
  lesson.adjusted = {all.x, all.y};
  lesson.check = all.check;
  lesson.sights.reserve(all.targets.size());
  for (const FreeStationTargetResult &t : all.targets)
    lesson.sights.push_back({t.direction.w, t.direction.rejected});
  if (all.probableBlunder && !all.probableBlunder->inDistance)
    lesson.named = all.probableBlunder->target;
  // Each sight left out in turn: with fewer than three left nothing fixes the station.
  lesson.withoutEach.resize(readings.targets.size());
  if (readings.targets.size() < 4)
    return lesson;
  for (std::size_t i = 0; i < readings.targets.size(); ++i) {
    const FreeStationResult without = SolveFreeStationWithout(readings, i, all);
    if (without.failure == FreeStationFailure::None)
      lesson.withoutEach[i] = DesignPoint{without.x, without.y};
  }
  return lesson;
}

} // namespace compute
