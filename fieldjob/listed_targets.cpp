// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/listed_targets.h"

#include <QHash>
#include <QString>

namespace window {

namespace {

// Points taken between two calls of the progress.
constexpr std::size_t kPointsPerStep = 4096;

} // namespace

std::vector<fieldjob::FieldTarget> WithListed(std::vector<fieldjob::FieldTarget> targets,
                                              const std::vector<compute::ListedPoint> &points) {
  return *WithListed(std::move(targets), points, {});
}

std::optional<std::vector<fieldjob::FieldTarget>>
WithListed(std::vector<fieldjob::FieldTarget> targets,
           const std::vector<compute::ListedPoint> &points, const ListingProgress &progress) {
  auto empty = [](const fieldjob::FieldTarget &t) {
    return t.name.empty() && t.x.empty() && t.y.empty() && t.direction.empty() &&
           t.distance.empty();
  };
  std::size_t next = targets.size();
  while (next > 0 && empty(targets[next - 1]))
    --next;
  // Each trimmed name's first row; the rows past `next` are empty and hold no name.
  QHash<QString, std::size_t> rows;
  rows.reserve(static_cast<qsizetype>(next + points.size()));
  for (std::size_t row = 0; row < next; ++row)
    if (const QString name = QString::fromStdString(targets[row].name).trimmed(); !name.isEmpty())
      if (!rows.contains(name))
        rows.insert(name, row);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (progress && i % kPointsPerStep == 0 && !progress(i, points.size()))
      return std::nullopt;
    const compute::ListedPoint &p = points[i];
    const QString name = QString::fromStdString(p.name).trimmed();
    if (const auto same = rows.constFind(name); same != rows.cend()) {
      targets[*same].x = p.east;
      targets[*same].y = p.north;
      continue;
    }
    if (next == targets.size())
      targets.emplace_back();
    if (!name.isEmpty())
      rows.insert(name, next);
    targets[next++] = fieldjob::FieldTarget{p.name, p.east, p.north, "", "", true};
  }
  return targets;
}

} // namespace window
