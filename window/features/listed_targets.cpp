// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/listed_targets.h"

#include <QString>

#include <algorithm>

namespace window {

std::vector<compute::FieldTarget> WithListed(std::vector<compute::FieldTarget> targets,
                                             const std::vector<compute::ListedPoint> &points) {
  auto empty = [](const compute::FieldTarget &t) {
    return t.name.empty() && t.x.empty() && t.y.empty() && t.direction.empty() &&
           t.distance.empty();
  };
  std::size_t next = targets.size();
  while (next > 0 && empty(targets[next - 1]))
    --next;
  for (const compute::ListedPoint &p : points) {
    const QString name = QString::fromStdString(p.name).trimmed();
    auto same = std::find_if(targets.begin(), targets.end(), [&](const compute::FieldTarget &t) {
      return !name.isEmpty() && QString::fromStdString(t.name).trimmed() == name;
    });
    if (same != targets.end()) {
      same->x = p.east;
      same->y = p.north;
      continue;
    }
    if (next == targets.size())
      targets.emplace_back();
    targets[next++] = compute::FieldTarget{p.name, p.east, p.north, "", "", true};
  }
  return targets;
}

} // namespace window
