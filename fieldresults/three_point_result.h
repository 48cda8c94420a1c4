// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three-point page's one result, made from the job at every change: the data as read,
// the station with its error ellipse (where σ reads) and the figure's strength, each
// value as the page shows it, the message line, and the plan. The page, the copy, the CSV
// and the report all render this value; none reads a widget back.

#include "compute/error_ellipse.h"
#include "compute/field_resection.h"
#include "fieldjob/field_job.h"
#include "fieldresults/plan_data.h"
#include "fieldresults/three_point_reading.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace window {

// A value of the station: its name, its object name (for its label), and its column: 0
// the station, 1 its error.
struct ThreePointLine {
  const char *name;
  const char *id;
  int column;
};
// The station's values in the page's order.
const std::vector<ThreePointLine> &ThreePointLines();

struct ThreePointResult {
  ThreePointReading reading;
  // The station and its ellipse, where the data give one.
  struct Figures {
    compute::FieldStation station;
    std::optional<compute::ErrorEllipse> ellipse; // none while σ does not read
    compute::AngleUnit unit;
    long double sigma = 0; // as read, with the ellipse
  };
  std::optional<Figures> figures;
  // Each of ThreePointLines() as the page shows it, with its unit; empty where it has no
  // value (no station, or no ellipse).
  std::vector<QString> shown;
  // "sólida; a … m del círculo peligroso; …", with a station.
  QString strength;
  // Why there is no station, or what does not stop it (a σ that does not read, a number
  // that may mean thousands); a notice is not a fault.
  QString message;
  bool notice = false;
  PlanData plan;
};

ThreePointResult ComputeThreePoints(const fieldjob::FieldJob &job);

// The data as read, then the results, as rows of cells "name, value, unit" (angles in
// degrees also in degrees, minutes and seconds), numbers with the system's decimal
// separator; the data first, a blank row after them. Empty without a station.
std::vector<QStringList> ThreePointDataRows(const ThreePointResult &result);
std::vector<QStringList> ThreePointResultRows(const ThreePointResult &result);

} // namespace window
