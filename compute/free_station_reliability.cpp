// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/free_station_reliability.h"

#include <algorithm>
#include <cmath>

namespace compute {

std::vector<ObservationReliability> ReliabilityOf(const Linearised<long double> &l,
                                                  const Cofactors &cofactors,
                                                  const ObservationVector<long double> &residual,
                                                  const std::vector<long double> &sigma,
                                                  const TestFigures &figures) {
  // The hat matrix's diagonal is the squared rows of Q's first three columns, and those
  // rows are the scaled design's rows times P R⁻¹ (B P = Q R): three products a row, where
  // forming Q would cost as much again as the factorisation.
  const Cofactors r = l.qr.matrixR().topLeftCorner(3, 3).template triangularView<Eigen::Upper>();
  const Cofactors rInverse = r.template triangularView<Eigen::Upper>().solve(Cofactors::Identity());
  const Cofactors p = l.qr.colsPermutation();
  const Cofactors toQ = l.scale.cwiseInverse().asDiagonal() * p * rInverse;
  std::vector<ObservationReliability> reliability(static_cast<std::size_t>(l.design.rows()));
  for (Eigen::Index row = 0; row < l.design.rows(); ++row) {
    ObservationReliability &o = reliability[static_cast<std::size_t>(row)];
    const Eigen::Matrix<long double, 1, 3> a = l.design.row(row);
    const Eigen::Matrix<long double, 1, 3> q = a * toQ;
    o.residual = residual(row) * sigma[static_cast<std::size_t>(row)];
    o.sigma = sigma[static_cast<std::size_t>(row)];
    o.redundancy = std::clamp(1 - q.squaredNorm(), 0.0L, 1.0L);
    o.checked = o.redundancy >= kNotCheckedRedundancy;
    if (!o.checked)
      continue;
    const long double root = std::sqrt(o.redundancy);
    o.w = residual(row) / root;
    o.minimalBlunder = figures.delta0 * o.sigma / root;
    const Unknowns<long double> shift = cofactors * a.transpose() * (figures.delta0 / root);
    // A shift of metres: its squares far from the range's ends, so no hypot needed.
    o.shiftByMinimalBlunder =
        StationShift{shift(0), shift(1), std::sqrt(shift(0) * shift(0) + shift(1) * shift(1))};
    o.rejected = std::fabs(*o.w) > figures.wCritical;
  }
  return reliability;
}

} // namespace compute
