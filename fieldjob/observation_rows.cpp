// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/observation_rows.h"

#include <QHash>

namespace window {

QStringList ObservationHeader() {
  return {"Punto", "X (m)", "Y (m)", "Dirección", "Distancia (m)", "Usar"};
}

namespace {

bool Blank(const std::string &text) { return QString::fromStdString(text).trimmed().isEmpty(); }

} // namespace

std::vector<QStringList> ObservationRows(const fieldjob::FieldJob &job) {
  // Each known point by its trimmed name, the first of a name, as the station takes them.
  QHash<QString, const fieldjob::KnownPoint *> known;
  for (const fieldjob::KnownPoint &point : job.knownPoints)
    if (const QString name = QString::fromStdString(point.name).trimmed(); !known.contains(name))
      known.insert(name, &point);
  std::vector<QStringList> rows;
  rows.reserve(job.targets.size());
  for (const fieldjob::FieldTarget &target : job.targets) {
    const fieldjob::KnownPoint *point = nullptr;
    if (!known.isEmpty() && Blank(target.x) && Blank(target.y))
      point = known.value(QString::fromStdString(target.name).trimmed(), nullptr);
    rows.push_back({QString::fromStdString(target.name),
                    QString::fromStdString(point ? point->x : target.x),
                    QString::fromStdString(point ? point->y : target.y),
                    QString::fromStdString(target.direction),
                    QString::fromStdString(target.distance), target.used ? "sí" : "no"});
  }
  return rows;
}

} // namespace window
