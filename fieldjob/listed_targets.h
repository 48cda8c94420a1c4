// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of a coordinate list taken into the free station's targets.

#include "fieldjob/field_job.h"
#include "textformats/coordinate_list.h"

#include <functional>
#include <optional>
#include <vector>

namespace window {

// The targets with the points in them: a target of the same name (both trimmed; the first
// such row) takes the point's coordinates and keeps its readings; the other points are
// added after the last row in use, in their order, over the empty rows at the end.
std::vector<fieldjob::FieldTarget> WithListed(std::vector<fieldjob::FieldTarget> targets,
                                              const std::vector<compute::ListedPoint> &points);
// The same, told to `progress` as it goes (the points taken of all, now and then); nothing
// when `progress` answers false, which stops it.
using ListingProgress = std::function<bool(std::size_t taken, std::size_t points)>;
std::optional<std::vector<fieldjob::FieldTarget>>
WithListed(std::vector<fieldjob::FieldTarget> targets,
           const std::vector<compute::ListedPoint> &points, const ListingProgress &progress);

} // namespace window
