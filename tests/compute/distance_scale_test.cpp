// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The distances rejected together and explained by one scale: found with the scale they
// were measured at, and not where a single distance or a direction is wrong, or nothing is.
#include "compute/free_station.h"

#include "free_station_jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace compute;
using namespace free_station_jobs;

namespace {

struct Case {
  const char *name;
  long double ppm;                  // every distance measured at this scale
  int wrongDistance = -1;           // and this one longer by
  long double distanceBy = 0;       // metres
  int wrongDirection = -1;          // and this direction off by
  long double directionBy = 0;      // grads
  std::optional<long double> found; // the scale named, ppm
};

const Case kCases[] = {
    {"ground against grid", 350, -1, 0, -1, 0, 350},
    {"short", -120, -1, 0, -1, 0, -120},
    {"a few tens of ppm", 40, -1, 0, -1, 0, 40},
    {"exact", 0, -1, 0, -1, 0, std::nullopt},
    {"one distance long", 0, 2, 0.05L, -1, 0, std::nullopt},
    {"one direction off", 0, -1, 0, 3, 0.0150L, std::nullopt},
    {"a scale and a direction off", 350, -1, 0, 3, 0.0150L, std::nullopt},
};

class DistanceScaleOfJob : public ::testing::TestWithParam<Case> {};

TEST_P(DistanceScaleOfJob, IsNamedWhereOneScaleExplainsTheDistances) {
  const Case &c = GetParam();
  FreeStationInput in = JobSeenFrom(kStation, 37.1234L, kSixTargets, true);
  for (std::size_t i = 0; i < in.targets.size(); ++i) {
    FreeStationTarget &t = in.targets[i];
    *t.distance *= 1 + c.ppm / 1e6L;
    if (static_cast<int>(i) == c.wrongDistance)
      *t.distance += c.distanceBy;
    if (static_cast<int>(i) == c.wrongDirection)
      t.direction += c.directionBy;
  }
  const FreeStationResult r = SolveFreeStation(in);
  ASSERT_EQ(r.failure, FreeStationFailure::None);
  ASSERT_EQ(r.distanceScale.has_value(), c.found.has_value());
  if (!c.found)
    return;
  EXPECT_FALSE(r.globalTest->passed);
  EXPECT_NEAR(static_cast<double>(r.distanceScale->ppm), static_cast<double>(*c.found), 0.5);
  EXPECT_TRUE(r.distanceScale->globalTest.passed);
  // The station shown is the one adjusted with the distances as measured.
  EXPECT_GT(std::hypot(r.x - kStation.x, r.y - kStation.y), 1e-4L);
}

INSTANTIATE_TEST_SUITE_P(Jobs, DistanceScaleOfJob, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                           std::string name = info.param.name;
                           for (char &c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

} // namespace
