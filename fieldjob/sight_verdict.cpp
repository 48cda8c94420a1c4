// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/sight_verdict.h"

namespace window {

QColor SightColour(SightVerdict sight) {
  switch (sight) {
  case SightVerdict::Unused:
    return {185, 185, 185};
  case SightVerdict::Passed:
    return {0, 140, 60};
  case SightVerdict::Failed:
    return {210, 0, 0};
  case SightVerdict::NotChecked:
    return {230, 130, 0};
  }
  return {150, 150, 150};
}

} // namespace window
