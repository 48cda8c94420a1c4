// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field job: everything the user typed into the field-data dialog, as typed. Texts are
// UTF-8 and are never the numbers read from them, so a job kept and opened again shows
// exactly what was typed (a DMS angle, grouped digits, a decimal comma, an empty
// distance). What the texts mean is read where they are used.

#include "compute/angle.h"

#include <array>
#include <optional>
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

// The record's four texts, in the page's keyboard order.
enum class RecordField { Station, Surveyor, Instrument, Date };
inline constexpr int kRecordFieldCount = 4;

// What the report's header says of the measurement, as typed: the station's name, who
// measured, with which instrument, and when. Each may be empty.
struct FieldRecord {
  std::string station;
  std::string surveyor; // the operator
  std::string instrument;
  std::string date;

  std::string &Text(RecordField field) {
    std::string *texts[] = {&station, &surveyor, &instrument, &date};
    return *texts[static_cast<int>(field)];
  }
  const std::string &Text(RecordField field) const {
    return const_cast<FieldRecord *>(this)->Text(field);
  }

  bool operator==(const FieldRecord &) const = default;
};

// The window's figure kept with a job, as a lecture's figure is handed on: the points A to
// E as placed (their markers' corners, in the window's pixels, y down), the texts of the
// angle boxes and of Max, the drawings shown (by their items' names in the surface menu:
// "DangerCircle", "Construction", "ErrorEllipse"), how many check points show (0 to 2),
// and the reading error set on a sight ("" for none, else "A" to "E") with its size.
struct FieldFigurePoint {
  int x = 0;
  int y = 0;

  bool operator==(const FieldFigurePoint &) const = default;
};

struct FieldFigure {
  std::array<FieldFigurePoint, 5> points{};
  std::string alfa;
  std::string beta;
  std::string max;
  std::vector<std::string> drawings;
  int checkPoints = 0;
  std::string errorSight;
  double errorGrads = 0.5;

  bool operator==(const FieldFigure &) const = default;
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
  FieldRecord record;
  // The window's figure saved with the job; none (every job of the format's first
  // version) leaves the window as it is.
  std::optional<FieldFigure> figure;
  std::vector<KnownPoint> knownPoints;

  std::string &Text(ThreePointField field) { return threePoints[static_cast<int>(field)]; }
  const std::string &Text(ThreePointField field) const {
    return threePoints[static_cast<int>(field)];
  }

  bool operator==(const FieldJob &) const = default;
};

} // namespace fieldjob
