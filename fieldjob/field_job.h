// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field job: everything the user typed into the field-data dialog, as typed. Texts are
// UTF-8 and are never the numbers read from them, so a job kept and opened again shows
// exactly what was typed (a DMS angle, grouped digits, a decimal comma, an empty
// distance). What the texts mean is read where they are used.

#include "compute/angle.h"

#include <string>
#include <vector>

namespace fieldjob {

// The page of the dialog the job was left on.
enum class FieldPage { ThreePoints, FreeStation };

// The eight texts of the three-point page, in the dialog's keyboard order.
enum class ThreePointField { XA, YA, XB, YB, XC, YC, Alfa, Beta };
inline constexpr int kThreePointFieldCount = 8;

// One sighted point of the free station: its name, its coordinates in metres (X east,
// Y north), the direction read on the circle, the horizontal distance (empty when none was
// measured), and whether the computation takes it.
struct FieldTarget {
  std::string name;
  std::string x;
  std::string y;
  std::string direction;
  std::string distance;
  bool used = true;

  bool operator==(const FieldTarget &) const = default;
};

// A point of the job's coordinate list (imported on the free station's page): its name
// and coordinates in metres as the list writes them. It is no sight: a target that names
// it and leaves its own X and Y empty takes them from here.
struct KnownPoint {
  std::string name;
  std::string x;
  std::string y;

  bool operator==(const KnownPoint &) const = default;
};

struct FieldJob {
  // The three-point page, indexed by ThreePointField.
  std::string threePoints[kThreePointFieldCount];
  compute::AngleUnit unit = compute::AngleUnit::Grads;
  // The standard deviation of one direction, in the unit's seconds (cc or ″).
  std::string directionSigma = "10";
  // The standard deviation of a distance: a constant part in millimetres and a part
  // proportional to the distance in parts per million.
  std::string distanceSigmaMm = "2";
  std::string distanceSigmaPpm = "2";
  FieldPage page = FieldPage::ThreePoints;
  std::vector<FieldTarget> targets;
  std::vector<KnownPoint> knownPoints;

  std::string &Text(ThreePointField field) { return threePoints[static_cast<int>(field)]; }
  const std::string &Text(ThreePointField field) const {
    return threePoints[static_cast<int>(field)];
  }

  bool operator==(const FieldJob &) const = default;
};

} // namespace fieldjob
