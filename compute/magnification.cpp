// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/magnification.h"

#include <cmath>

namespace compute {

double RoundDown(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  const double mantissa = value / power;
  return (mantissa >= 5 ? 5 : mantissa >= 2 ? 2 : 1) * power;
}

double Magnification(double semiMajorPixels, double wanted) {
  const double room = wanted / semiMajorPixels;
  return room >= 1 ? RoundDown(room) : 1;
}

} // namespace compute
