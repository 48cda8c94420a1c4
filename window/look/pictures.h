// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's two pictures, painted here: this code is their source. Each is painted
// for a device pixel ratio, so that a high resolution screen gets it at its own
// resolution; sizes are in the window's pixels.

#include <QImage>

namespace window {

// 60 x 79, sixteen colours, opaque on white: the azimuth convention on the screen, with
// N at the bottom and the arcs to 200 g and 300 g turning through the right side.
QImage AzimuthPicture(qreal devicePixelRatio = 1);

// 81 x 87 on white (drawn with white as transparent): an observer seated on a low stool
// looking through a light-blue telescope on a tripod that points up to the right.
QImage ObserverPicture(qreal devicePixelRatio = 1);

} // namespace window
