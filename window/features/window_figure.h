// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's figure as a field job keeps it (fieldjob::FieldFigure): read from the
// window, and put back in it; and the window's shown sights as the free station's
// targets.

#include "compute/free_station.h"
#include "fieldjob/field_job.h"

#include <vector>

class TForm1;

namespace window {

class WindowFeatures;

// The figure as it stands: the points, the boxes, the drawings shown, the check points
// and the error.
fieldjob::FieldFigure WindowFigure(const TForm1 &form, const WindowFeatures &features);
// The figure put back: every point in its place, the boxes with their texts, each drawing
// shown or not, the check points and the error as kept; drawn once more.
void ShowWindowFigure(TForm1 &form, WindowFeatures &features, const fieldjob::FieldFigure &figure);

// The sights as targets of the free station's page: their names, X and Y as whole pixels
// (Y to the north), the directions read in grads to six decimals, in the decimals of the
// system's locale.
std::vector<fieldjob::FieldTarget> FreeStationTargets(const compute::FreeStationInput &readings);

} // namespace window
