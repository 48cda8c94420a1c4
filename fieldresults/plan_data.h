// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a plan of the field data shows: the known points, the free station's targets with
// how each sight fared, the points of its list not sighted, the station and its 95 %
// ellipse, and a warning where the colours name no sight at fault. Each page's result
// holds one; the dialog's plan and the report's draw it.

#include "fieldresults/sight_verdict.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace window {

struct PlanData {
  // Field coordinates in metres: X east, Y north.
  struct Point {
    long double x = 0, y = 0;
    bool operator==(const Point &) const = default;
  };
  // The 95 % ellipse: semi-axes in metres, the major axis's azimuth in radians clockwise
  // from north.
  struct Ellipse {
    long double semiMajor = 0, semiMinor = 0, azimuth = 0;
  };
  struct Target {
    Point at;
    QString name;
    SightVerdict sight = SightVerdict::Passed;
    bool operator==(const Target &) const = default;
  };
  std::array<std::optional<Point>, 3> known; // A, B, C, where both coordinates read
  std::vector<Target> targets;               // the free station's, where X and Y read
  // The free station's known points that no target names, where X and Y read: drawn
  // grey, with no sight.
  struct Listed {
    Point at;
    QString name;
    bool operator==(const Listed &) const = default;
  };
  std::vector<Listed> listed;
  std::optional<Point> station;
  std::optional<Ellipse> ellipse; // with a station only
  // Said over the sights where their colours name none at fault: empty for nothing.
  QString warning;
};

} // namespace window
