// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target checks: a call either returns finite values or throws the one
// floating-point error type with one of its three messages.

#include "compute/fp_error.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

inline void RequireFinite(long double v) {
  if (!std::isfinite(v))
    std::abort();
}

inline void RequireKnownMessage(const compute::FloatingPointError &e) {
  const char *m = e.what();
  if (std::strcmp(m, "Floating point division by zero") != 0 &&
      std::strcmp(m, "Invalid floating point operation") != 0 &&
      std::strcmp(m, "Floating point overflow") != 0)
    std::abort();
}
