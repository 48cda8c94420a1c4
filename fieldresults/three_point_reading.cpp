// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/three_point_reading.h"

#include "compute/angle.h"
#include "compute/number_text.h"
#include "compute/typed_number.h"
#include "fieldresults/field_failure_text.h"
#include "fieldresults/number_words.h"
#include "fieldresults/shown_angle.h"
#include "toolkit/number_locale.h"

#include <QStringList>

namespace window {
namespace {

using compute::AngleUnit;
using compute::NumberProblem;

// A σ below a hundredth of a second is no instrument's.
constexpr long double kSmallestSigma = 0.01L;

enum class Kind { Coordinate, Angle, Sigma };

Kind KindOf(int field) {
  return field < 6 ? Kind::Coordinate : field < kSigmaReading ? Kind::Angle : Kind::Sigma;
}

QString General(long double value) {
  return QString::fromStdString(compute::FormatGeneral(value, toolkit::DecimalSeparator()));
}

} // namespace

QString ThreePointFieldName(int field) {
  static const char *const names[kThreePointReadings] = {"XA", "YA",   "XB",   "YB", "XC",
                                                         "YC", "alfa", "beta", "σ"};
  return QString::fromUtf8(names[field]);
}

QString ThreePointFieldCaption(int field, compute::AngleUnit unit) {
  static const char *const captions[kSigmaReading] = {
      "X (Este) de A, m", "Y (Norte) de A, m", "X (Este) de B, m", "Y (Norte) de B, m",
      "X (Este) de C, m", "Y (Norte) de C, m", "alfa (de A a B)",  "beta (de B a C)"};
  if (field == kSigmaReading)
    return QString("σ de una dirección (%1)").arg(SecondsSymbol(unit));
  return QString::fromUtf8(captions[field]);
}

std::optional<compute::FieldInput> ThreePointReading::Input() const {
  for (int i = 0; i < kSigmaReading; ++i)
    if (!values[i])
      return std::nullopt;
  return compute::FieldInput{*values[0], *values[1], *values[2], *values[3], *values[4],
                             *values[5], *values[6], *values[7], unit};
}

ThreePointReading ReadThreePoints(const fieldjob::FieldJob &job) {
  ThreePointReading r;
  r.unit = job.unit;
  const long double largestSigma = compute::FullTurn(job.unit) * compute::SecondsPerUnit(job.unit);
  QStringList problems, faulty; // the messages and names of the fields that do not read
  for (int i = 0; i < kThreePointReadings; ++i) {
    const std::string &typed = i == kSigmaReading ? job.directionSigma : job.threePoints[i];
    const QString text = QString::fromStdString(typed);
    const QString name = ThreePointFieldName(i);
    compute::TypedNumber number;
    QString largest, problem;
    switch (KindOf(i)) {
    case Kind::Coordinate:
      number = compute::ReadTypedNumber(typed, kLargestLength);
      largest = kLargestLengthText;
      break;
    case Kind::Angle:
      number = job.unit == AngleUnit::Degrees ? compute::ReadTypedDegrees(typed, kLargestAngle)
                                              : compute::ReadTypedNumber(typed, kLargestAngle);
      largest = kLargestAngleText;
      break;
    case Kind::Sigma:
      number = compute::ReadTypedNumber(typed, largestSigma);
      largest = job.unit == AngleUnit::Grads ? "4 000 000 cc" : "1 296 000 ″";
      if (number.problem == NumberProblem::None && !(number.value > 0))
        problem = QString("%1: %2 debe ser mayor que 0.").arg(name, Quoted(text));
      else if (number.problem == NumberProblem::None && number.value < kSmallestSigma)
        problem = QString("%1: %2 es menor que %3 %4.")
                      .arg(name, Quoted(text), General(kSmallestSigma), SecondsSymbol(job.unit));
      break;
    }
    if (number.problem == NumberProblem::Empty)
      problem = QString("Falta %1.").arg(name);
    else if (number.problem != NumberProblem::None)
      problem = NumberMessage(name, text, number.problem, largest);
    if (!problem.isEmpty()) {
      r.faulty[i] = true;
      problems << problem;
      faulty << name;
      continue;
    }
    r.values[i] = number.value;
    if (const auto thousands = compute::ThousandsReading(typed); thousands && r.notice.isEmpty())
      r.notice =
          QString("%1: %2 se lee como %3; si son miles, escriba %4.")
              .arg(name, Quoted(text), General(number.value), QString::fromStdString(*thousands));
  }
  r.problems = int(problems.size());
  r.problem = UnreadFieldsText(problems, faulty, ", ");
  return r;
}

} // namespace window
