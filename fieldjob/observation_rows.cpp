// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/observation_rows.h"

namespace window {

QStringList ObservationHeader() {
  return {"Punto", "X (m)", "Y (m)", "Dirección", "Distancia (m)", "Usar"};
}

std::vector<QStringList> ObservationRows(const fieldjob::FieldJob &job) {
  std::vector<QStringList> rows;
  rows.reserve(job.targets.size());
  for (const fieldjob::FieldTarget &target : job.targets)
    rows.push_back({QString::fromStdString(target.name), QString::fromStdString(target.x),
                    QString::fromStdString(target.y), QString::fromStdString(target.direction),
                    QString::fromStdString(target.distance), target.used ? "sí" : "no"});
  return rows;
}

} // namespace window
