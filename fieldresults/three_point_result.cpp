// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/three_point_result.h"

#include "compute/angle.h"
#include "compute/figure_verdict.h"
#include "compute/number_text.h"
#include "fieldresults/field_failure_text.h"
#include "fieldresults/shown_angle.h"
#include "toolkit/number_locale.h"

namespace window {
namespace {

using compute::AngleUnit;
using Figures = ThreePointResult::Figures;

constexpr int kDecimals = 4;

std::string Separator() { return toolkit::DecimalSeparator(); }

QString Fixed(long double value) { return Figure(value, kDecimals); }

QString Angle(long double value, long double turn) {
  return QString::fromStdString(compute::FormatAngle(value, turn, kDecimals, Separator()));
}

QString General(long double value) {
  return QString::fromStdString(compute::FormatGeneral(value, Separator()));
}

// How a value shows: metres, an azimuth within the turn, an axis within half of it.
enum class Show { Metres, Azimuth, Axis };

struct LineValue {
  long double (*value)(const Figures &);
  Show show;
};

// ThreePointLines()' values, in its order.
const LineValue kValues[] = {
    {[](const Figures &f) { return f.station.x; }, Show::Metres},
    {[](const Figures &f) { return f.station.y; }, Show::Metres},
    {[](const Figures &f) { return f.station.distance[0]; }, Show::Metres},
    {[](const Figures &f) { return f.station.distance[1]; }, Show::Metres},
    {[](const Figures &f) { return f.station.distance[2]; }, Show::Metres},
    {[](const Figures &f) { return f.station.azimuth[0]; }, Show::Azimuth},
    {[](const Figures &f) { return f.station.azimuth[1]; }, Show::Azimuth},
    {[](const Figures &f) { return f.station.azimuth[2]; }, Show::Azimuth},
    {[](const Figures &f) { return f.ellipse->sigmaX; }, Show::Metres},
    {[](const Figures &f) { return f.ellipse->sigmaY; }, Show::Metres},
    {[](const Figures &f) { return f.ellipse->semiMajor; }, Show::Metres},
    {[](const Figures &f) { return f.ellipse->semiMinor; }, Show::Metres},
    {[](const Figures &f) { return f.ellipse->azimuth; }, Show::Axis},
    {[](const Figures &f) { return f.ellipse->semiMajor95; }, Show::Metres},
    {[](const Figures &f) { return f.ellipse->semiMinor95; }, Show::Metres},
};

// An angle in decimals for a spreadsheet, in degrees also as the field book writes it.
QStringList AngleRow(const QString &name, const QString &decimals, long double value,
                     long double within, AngleUnit unit) {
  QStringList row{name, decimals, AngleSymbol(unit)};
  if (unit == AngleUnit::Degrees)
    row << QString::fromStdString(compute::FormatDms(value, within, 1, Separator()));
  return row;
}

// How far the station moves for the unit's step of error in the worse angle: one
// milligrad in grads, one arc second in degrees.
long double ShiftPerStep(const compute::FieldStation &station, AngleUnit unit) {
  if (unit == AngleUnit::Grads)
    return station.shiftPerMilligrad;
  return station.shiftPerMilligrad / compute::kMilligradInRadians *
         compute::ToRadians(1 / compute::SecondsPerUnit(unit), unit);
}

compute::FigureVerdict Verdict(const Figures &f) {
  return f.ellipse ? compute::JudgeFigure(f.station, *f.ellipse)
                   : (f.station.weak ? compute::FigureVerdict::WeakAngleSum
                                     : compute::FigureVerdict::Solid);
}

QString StrengthText(const Figures &figures) {
  const compute::FieldStation &st = figures.station;
  const bool grads = figures.unit == AngleUnit::Grads;
  QString verdict;
  switch (Verdict(figures)) {
  case compute::FigureVerdict::Solid:
    verdict = figures.ellipse ? "sólida"
                              : "sólida por la suma de los ángulos (sin σ no se juzga "
                                "su precisión)";
    break;
  case compute::FigureVerdict::WeakAngleSum:
    verdict = grads ? "débil (la suma de los ángulos en A y C está a menos de 10 g de un "
                      "múltiplo de 200 g)"
                    : "débil (la suma de los ángulos en A y C está a menos de 9° de un "
                      "múltiplo de 180°)";
    break;
  case compute::FigureVerdict::Imprecise:
    verdict = QString("débil (el semieje mayor al 95 %, %1 m, pasa de la milésima de la visual "
                      "más larga, %2 m)")
                  .arg(Fixed(figures.ellipse->semiMajor95), Fixed(compute::LongestSight(st)));
    break;
  }
  return QString("%1; a %2 m del círculo peligroso; un error de %3 en un ángulo mueve la "
                 "estación %4 m.")
      .arg(verdict, Fixed(st.dangerDistance), grads ? "un miligrado" : "un segundo (1″)",
           Fixed(ShiftPerStep(st, figures.unit)));
}

void ShowFigures(ThreePointResult &r) {
  const Figures &f = *r.figures;
  const long double turn = compute::FullTurn(f.unit);
  const std::vector<ThreePointLine> &lines = ThreePointLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].column == 1 && !f.ellipse)
      continue;
    const long double value = kValues[i].value(f);
    switch (kValues[i].show) {
    case Show::Metres:
      r.shown[i] = Fixed(value) + " m";
      break;
    case Show::Azimuth:
      r.shown[i] = ShownAngle(value, turn, f.unit);
      break;
    case Show::Axis:
      r.shown[i] = ShownAngle(value, turn / 2, f.unit);
      break;
    }
  }
  r.strength = StrengthText(f);
}

} // namespace

const std::vector<ThreePointLine> &ThreePointLines() {
  static const std::vector<ThreePointLine> lines = {
      {"XP", "XP", 0},
      {"YP", "YP", 0},
      {"Distancia a A", "DistanciaaA", 0},
      {"Distancia a B", "DistanciaaB", 0},
      {"Distancia a C", "DistanciaaC", 0},
      {"Azimut a A", "AzimutaA", 0},
      {"Azimut a B", "AzimutaB", 0},
      {"Azimut a C", "AzimutaC", 0},
      {"σX", "SigmaX", 1},
      {"σY", "SigmaY", 1},
      {"Semieje mayor a", "SemiMajor", 1},
      {"Semieje menor b", "SemiMinor", 1},
      {"Azimut del semieje a", "AzimuthOfA", 1},
      {"a al 95 %", "SemiMajor95", 1},
      {"b al 95 %", "SemiMinor95", 1},
  };
  return lines;
}

ThreePointResult ComputeThreePoints(const fieldjob::FieldJob &job) {
  ThreePointResult r;
  r.reading = ReadThreePoints(job);
  r.shown.assign(ThreePointLines().size(), QString());
  const ThreePointReading &read = r.reading;
  for (int i = 0; i < 3; ++i)
    if (read.values[2 * i] && read.values[2 * i + 1])
      r.plan.known[i] = PlanData::Point{*read.values[2 * i], *read.values[2 * i + 1]};
  // The station does not depend on σ: a σ that does not read leaves it, without its error.
  const std::optional<compute::FieldInput> input = read.Input();
  if (!input) {
    r.message = read.problem;
    return r;
  }
  const compute::FieldSolution s = compute::SolveFieldResection(*input);
  if (s.failure != compute::FieldFailure::None) {
    r.message = FieldFailureMessage(s, job.unit);
    return r;
  }
  Figures figures{s.station, std::nullopt, job.unit};
  r.plan.station = PlanData::Point{s.station.x, s.station.y};
  if (read.SigmaReads()) {
    figures.sigma = *read.values[kSigmaReading];
    figures.ellipse = compute::StationErrorEllipse(
        s.station, compute::DirectionSigmaRadians(figures.sigma, job.unit), job.unit);
    r.plan.ellipse = PlanData::Ellipse{figures.ellipse->semiMajor95, figures.ellipse->semiMinor95,
                                       compute::ToRadians(figures.ellipse->azimuth, job.unit)};
  }
  r.figures = figures;
  ShowFigures(r);
  // What does not stop the station: a σ that does not read, a possible thousands.
  if (!read.problem.isEmpty()) {
    r.message = read.problem + " Sin σ no hay elipse de error.";
  } else {
    r.message = read.notice;
    r.notice = !read.notice.isEmpty();
  }
  return r;
}

std::vector<QStringList> ThreePointDataRows(const ThreePointResult &r) {
  if (!r.figures)
    return {};
  const Figures &f = *r.figures;
  const long double turn = compute::FullTurn(f.unit);
  std::vector<QStringList> rows;
  for (int i = 0; i < 6; ++i)
    rows.push_back({ThreePointFieldName(i), General(*r.reading.values[i]), "m"});
  for (int i = 6; i < 8; ++i) {
    const long double value = *r.reading.values[i];
    rows.push_back(AngleRow(ThreePointFieldName(i), General(value), value, turn, f.unit));
  }
  if (f.ellipse)
    rows.push_back({"σ de una dirección", General(f.sigma), SecondsSymbol(f.unit)});
  return rows;
}

std::vector<QStringList> ThreePointResultRows(const ThreePointResult &r) {
  if (!r.figures)
    return {};
  const Figures &f = *r.figures;
  const long double turn = compute::FullTurn(f.unit);
  std::vector<QStringList> rows;
  auto angleRow = [&](const QString &name, long double value, long double within) {
    rows.push_back(AngleRow(name, Angle(value, within), value, within, f.unit));
  };
  const std::vector<ThreePointLine> &lines = ThreePointLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].column == 1 && !f.ellipse)
      continue;
    const long double value = kValues[i].value(f);
    switch (kValues[i].show) {
    case Show::Metres:
      rows.push_back({lines[i].name, Fixed(value), "m"});
      break;
    case Show::Azimuth:
      angleRow(lines[i].name, value, turn);
      break;
    case Show::Axis:
      angleRow(lines[i].name, value, turn / 2);
      break;
    }
  }
  rows.push_back({"Figura", Verdict(f) == compute::FigureVerdict::Solid ? "sólida" : "débil", ""});
  rows.push_back({"Distancia al círculo peligroso", Fixed(f.station.dangerDistance), "m"});
  rows.push_back(
      {f.unit == AngleUnit::Degrees ? "Desplazamiento por segundo" : "Desplazamiento por miligrado",
       Fixed(ShiftPerStep(f.station, f.unit)), "m"});
  return rows;
}

} // namespace window
