// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/number_words.h"

namespace window {

QString Quoted(const QString &text) {
  const QString t = text.trimmed();
  return "«" + (t.size() > 30 ? t.left(29) + "…" : t) + "»";
}

QString NumberMessage(const QString &name, const QString &text, compute::NumberProblem problem,
                      const QString &largest) {
  using compute::NumberProblem;
  switch (problem) {
  case NumberProblem::NotANumber:
    return QString("%1: %2 no es un número.").arg(name, Quoted(text));
  case NumberProblem::OutOfRange:
    return QString("%1: %2 pasa de %3.").arg(name, Quoted(text), largest);
  case NumberProblem::MinutesTooLarge:
    return QString("%1: %2 tiene 60 minutos o más.").arg(name, Quoted(text));
  case NumberProblem::SecondsTooLarge:
    return QString("%1: %2 tiene 60 segundos o más.").arg(name, Quoted(text));
  case NumberProblem::Empty:
  case NumberProblem::None:
    break;
  }
  return {};
}

} // namespace window
