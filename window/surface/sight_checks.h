// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well each sight of the drawn figure is checked by the others: the design of the
// station the routine drew, with the sights to A, B and C and to the check points shown,
// each direction with the window's standard deviation (0.1 g). The window's y runs down
// and the field's north up, so the points go with y negated, as for the error ellipse.
// Each sight is drawn in the class of how well the others check it, in the words and
// colours the field data's free station gives the same class (fieldjob/sight_verdict.h).

#include "compute/design_reliability.h"
#include "fieldresults/sight_verdict.h"
#include "window/form/surface_drawing.h"

#include <QPoint>
#include <QString>

#include <array>
#include <vector>

namespace window {

// The figures of the sights, computed once for each figure and set of check points.
class SightChecks {
public:
  // The sights' names, A, B, C and then the check points, in the order of the figures.
  static constexpr std::array<const char *, 5> kNames = {"A", "B", "C", "D", "E"};
  // One direction's standard deviation, in the window's unit: 0.1 g, 1000 cc.
  static constexpr long double kSigmaSeconds = 1000;

  // The design of the drawn station with these check points (window coordinates of their
  // markers' corners), or none where the drawn station stands more than a pixel from the
  // exact one that sees A, B and C under the angles set, or there is none (then the
  // figures would belong to no station drawn), as for the error ellipse.
  const compute::DesignReliability *Of(const SurfaceFigure &figure,
                                       const std::vector<QPoint> &checkPoints);
  // Why the last call gave none, in the hint block's words.
  QString WhyNone() const;

private:
  // What the figures depend on: the points, the angles, the station, the check points.
  struct Key {
    std::array<long double, 10> figure{};
    std::vector<QPoint> checkPoints;
    bool operator==(const Key &) const = default;
  };
  bool computed_ = false;
  Key key_;
  bool valid_ = false;
  compute::DesignReliability design_;
};

// The sentence below the station: what the sights can do, and the weakest of them.
QString ChecksSentence(const compute::DesignReliability &design);

} // namespace window
