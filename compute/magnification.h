// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Round numbers for a drawing: a scale bar's length, the factor an ellipse is drawn
// magnified by, each 1, 2 or 5 times a power of ten so that it reads at a glance.

namespace compute {

// The round number (1, 2 or 5 times a power of ten) at most `value`; `value` > 0.
double RoundDown(double value);

// The round magnification (1, 2 or 5 times a power of ten, at least 1) that draws a
// semi-axis of `semiMajorPixels` at most `wanted` pixels long, as long as that allows.
double Magnification(double semiMajorPixels, double wanted);

} // namespace compute
