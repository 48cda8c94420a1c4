// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/sight_verdict.h"

namespace window {

using compute::SightCheck;

QString CheckWords(SightCheck check) {
  switch (check) {
  case SightCheck::NotChecked:
    return "sin comprobar";
  case SightCheck::Weak:
    return "poco comprobada";
  case SightCheck::Well:
    break;
  }
  return "bien comprobada";
}

QColor CheckColour(SightCheck check) {
  switch (check) {
  case SightCheck::NotChecked:
    return {204, 0, 0}; // red
  case SightCheck::Weak:
    return {160, 90, 0}; // amber
  case SightCheck::Well:
    break;
  }
  return {0, 120, 0}; // green
}

QString SightText(SightVerdict sight) {
  switch (sight) {
  case SightVerdict::Unused:
    return "sin usar";
  case SightVerdict::Passed:
    return "sin rechazo, " + CheckWords(SightCheck::Well);
  case SightVerdict::Weak:
    return "sin rechazo, " + CheckWords(SightCheck::Weak);
  case SightVerdict::Unexplained:
    return "sin rechazo";
  case SightVerdict::Unplaced:
    return "error sin situar";
  case SightVerdict::Blunder:
    return "error probable";
  case SightVerdict::Failed:
    return "rechazada";
  case SightVerdict::NotChecked:
    return CheckWords(SightCheck::NotChecked);
  }
  return {};
}

QColor SightColour(SightVerdict sight) {
  switch (sight) {
  case SightVerdict::Unused:
    return {185, 185, 185};
  case SightVerdict::Passed:
    return CheckColour(SightCheck::Well);
  case SightVerdict::Weak:
    return CheckColour(SightCheck::Weak);
  case SightVerdict::Unexplained:
    return {120, 50, 170}; // violet: no verdict either way
  case SightVerdict::Unplaced:
    return {0, 95, 190}; // blue: an error somewhere, in no sight in particular
  case SightVerdict::Blunder:
    return {140, 0, 0}; // dark red: the one sight to measure again
  case SightVerdict::Failed:
    return {210, 0, 0};
  case SightVerdict::NotChecked:
    return CheckColour(SightCheck::NotChecked);
  }
  return {150, 150, 150};
}

} // namespace window
