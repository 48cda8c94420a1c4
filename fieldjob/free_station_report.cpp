// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/free_station_report.h"

#include "compute/number_text.h"
#include "fieldjob/field_failure_text.h"
#include "fieldjob/tab_lines.h"
#include "toolkit/number_locale.h"

#include <cmath>
#include <vector>

namespace window {

namespace {

using compute::FreeStationCheck;
using compute::FreeStationResult;
using compute::ObservationReliability;

// The dialog's separator, as every number it shows.
std::string Separator() { return toolkit::DecimalSeparator(); }

// The bound of |w|, as the texts say it.
QString WBound() { return Figure(compute::DefaultTestFigures().wCritical, 2); }

QString Name(const compute::FreeStationInput &input, std::size_t target) {
  return QString::fromStdString(input.targets[target].name);
}

QString GlobalTestWords(const compute::GlobalTest &test) {
  return test.passed
             ? QString("%1 ≤ %2, superada").arg(Figure(test.value, 2), Figure(test.bound, 2))
             : QString("%1 > %2, no superada").arg(Figure(test.value, 2), Figure(test.bound, 2));
}

// One reading's figures: v, r, w, ∇ and the station's shift; "—" where the reading is
// not checked.
QStringList ReadingFigures(const ObservationReliability &o) {
  const QString none = "—";
  return {Figure(o.residual, 1), Figure(o.redundancy, 2), o.w ? Figure(*o.w, 2) : none,
          o.minimalBlunder ? Figure(*o.minimalBlunder, 1) : none,
          o.shiftByMinimalBlunder ? Figure(o.shiftByMinimalBlunder->length, 4) : none};
}

// One reading's figures as copied: "v", its value and unit, r, w, ∇ and its unit, the
// station's shift.
QStringList ReadingCells(const ObservationReliability &o, const QString &unit) {
  const QStringList f = ReadingFigures(o);
  return {"v", f[0], unit, "r", f[1], "w", f[2], "∇", f[3], unit, "efecto", f[4], "m"};
}

// An angle's line as the three points' page copies one: in decimals for a spreadsheet,
// in degrees also as the field book writes it.
QStringList AngleRow(const QString &name, long double value, long double turn,
                     compute::AngleUnit unit) {
  QStringList row{name, QString::fromStdString(compute::FormatAngle(value, turn, 4, Separator())),
                  AngleSymbol(unit)};
  if (unit == compute::AngleUnit::Degrees)
    row << QString::fromStdString(compute::FormatDms(value, turn, 1, Separator()));
  return row;
}

} // namespace

SightVerdict SightOf(const compute::FreeStationTargetResult &target) {
  using Sight = SightVerdict;
  if (!target.used)
    return Sight::Unused;
  if (target.direction.rejected || (target.distance && target.distance->rejected))
    return Sight::Failed;
  if (!target.direction.checked && !(target.distance && target.distance->checked))
    return Sight::NotChecked;
  return Sight::Passed;
}

QString SightText(SightVerdict sight) {
  switch (sight) {
  case SightVerdict::Unused:
    return "sin usar";
  case SightVerdict::Passed:
    return "comprobada";
  case SightVerdict::Failed:
    return "rechazada";
  case SightVerdict::NotChecked:
    return "sin comprobar";
  }
  return {};
}

QStringList Statements(const FreeStationResult &result, const compute::FreeStationInput &input) {
  QStringList said;
  switch (result.check) {
  case FreeStationCheck::NoRedundancy:
    said << "Sin redundancia: tres visuales no se comprueban entre sí; un error en cualquiera "
            "mueve la estación sin que nada lo señale.";
    break;
  case FreeStationCheck::BlunderNotLocalisable:
    said << "Redundancia 1: un error grosero se detecta, pero no se puede saber en qué visual "
            "está; no se señala ninguna.";
    break;
  case FreeStationCheck::Localisable:
    said << QString("Redundancia %1: las visuales se comprueban entre sí; la lectura de mayor "
                    "|w|, si supera %2, señala el error probable.")
                .arg(result.redundancy)
                .arg(WBound());
    break;
  }
  if (result.check != FreeStationCheck::NoRedundancy) {
    QStringList loose;
    for (std::size_t i = 0; i < result.targets.size(); ++i)
      if (SightOf(result.targets[i]) == SightVerdict::NotChecked)
        loose << Name(input, i);
    if (!loose.isEmpty())
      said << QString("Sin comprobar por las demás (número de redundancia casi cero): %1; un "
                      "error en ellas pasa entero a la estación.")
                  .arg(loose.join(", "));
  }
  if (result.globalTest)
    said << QString("Prueba global (χ², 95 %): %1.").arg(GlobalTestWords(*result.globalTest));
  return said;
}

QString BlunderWords(const FreeStationResult &result, const compute::FreeStationInput &input) {
  if (!result.probableBlunder)
    return {};
  const compute::ProbableBlunder &b = *result.probableBlunder;
  const compute::FreeStationTargetResult &t = result.targets[b.target];
  const ObservationReliability &reading = b.inDistance ? *t.distance : t.direction;
  QString words = QString("Error probable: la %1 a %2 (|w| = %3 supera %4).")
                      .arg(b.inDistance ? "distancia" : "dirección", Name(input, b.target),
                           Figure(std::fabs(reading.w.value_or(0)), 2), WBound());
  if (b.withoutFailure != compute::FreeStationFailure::None)
    return words + QString(" Sin esa visual: %1.").arg(FreeStationFailureText(b.withoutFailure));
  words += QString(" Sin esa visual: X %1 m, Y %2 m").arg(Figure(b.x, 4), Figure(b.y, 4));
  if (!b.globalTest)
    return words + "; sin redundancia.";
  words += QString("; prueba global %1.").arg(GlobalTestWords(*b.globalTest));
  // One sight dropped and the rest still do not hold together: not one blunder but
  // several, or readings taken in another unit or with another σ than the page's.
  if (!b.globalTest->passed)
    words += " Sin ella la prueba sigue sin superarse: hay más de un error, o la unidad o "
             "la σ de la página no son las de las lecturas.";
  return words;
}

std::vector<QStringList> StationRows(const FreeStationResult &r,
                                     const compute::FreeStationInput &input) {
  const QString seconds = SecondsSymbol(input.unit);
  const compute::ErrorEllipse &e = r.ellipse;
  std::vector<QStringList> rows = {
      {"XP", Figure(r.x, 4), "m"},
      {"YP", Figure(r.y, 4), "m"},
      AngleRow("Orientación", r.orientation, compute::FullTurn(input.unit), input.unit),
      {"σX", Figure(e.sigmaX, 4), "m"},
      {"σY", Figure(e.sigmaY, 4), "m"},
      {"σ de la orientación", Figure(r.sigmaOrientationSeconds, 1), seconds},
      {"Semieje mayor a", Figure(e.semiMajor, 4), "m"},
      {"Semieje menor b", Figure(e.semiMinor, 4), "m"},
      AngleRow("Azimut del semieje a", e.azimuth, compute::HalfTurn(input.unit), input.unit),
      {"a al 95 %", Figure(e.semiMajor95, 4), "m"},
      {"b al 95 %", Figure(e.semiMinor95, 4), "m"},
      {"Redundancia", QString::number(r.redundancy), ""},
  };
  if (r.sigma0)
    rows.push_back({"σ0", Figure(*r.sigma0, 2), ""});
  if (r.globalTest)
    rows.push_back({"Prueba global (χ², 95 %)", Figure(r.globalTest->value, 2),
                    Figure(r.globalTest->bound, 2),
                    r.globalTest->passed ? "superada" : "no superada"});
  return rows;
}

std::vector<QStringList> SightRows(const FreeStationResult &r,
                                   const compute::FreeStationInput &input) {
  const QString seconds = SecondsSymbol(input.unit);
  std::vector<QStringList> rows;
  for (std::size_t i = 0; i < r.targets.size(); ++i) {
    const compute::FreeStationTargetResult &t = r.targets[i];
    // The verdict as the results' table says it.
    const bool blunder = r.probableBlunder && r.probableBlunder->target == i;
    QStringList line = {"Visual", Name(input, i),
                        blunder ? QString("error probable") : SightText(SightOf(t))};
    if (t.used) {
      line << "dirección" << ReadingCells(t.direction, seconds);
      if (t.distance)
        line << "distancia" << ReadingCells(*t.distance, "mm");
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<QStringList> SightTableRows(const FreeStationResult &r,
                                        const compute::FreeStationInput &input) {
  std::vector<QStringList> rows;
  rows.reserve(r.targets.size());
  for (std::size_t i = 0; i < r.targets.size(); ++i) {
    const compute::FreeStationTargetResult &t = r.targets[i];
    const bool blunder = r.probableBlunder && r.probableBlunder->target == i;
    QStringList row = {Name(input, i), blunder ? QString("error probable") : SightText(SightOf(t))};
    const QStringList none = {"", "", "", "", ""};
    row << (t.used ? ReadingFigures(t.direction) : none)
        << (t.used && t.distance ? ReadingFigures(*t.distance) : none);
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> WithoutBlunderRows(const FreeStationResult &r) {
  if (!r.probableBlunder)
    return {};
  // The station without the sight and its global test, as the page says them.
  const compute::ProbableBlunder &b = *r.probableBlunder;
  const QString without = "Sin esa visual";
  if (b.withoutFailure != compute::FreeStationFailure::None)
    return {{without, FreeStationFailureText(b.withoutFailure)}};
  std::vector<QStringList> rows = {{without + ": XP", Figure(b.x, 4), "m"},
                                   {without + ": YP", Figure(b.y, 4), "m"}};
  if (b.globalTest)
    rows.push_back({without + ": prueba global (χ², 95 %)", Figure(b.globalTest->value, 2),
                    Figure(b.globalTest->bound, 2),
                    b.globalTest->passed ? "superada" : "no superada"});
  else
    rows.push_back({without + ": prueba global (χ², 95 %)", "sin redundancia"});
  return rows;
}

std::vector<QStringList> BlunderRows(const FreeStationResult &r,
                                     const compute::FreeStationInput &input) {
  if (!r.probableBlunder)
    return {};
  std::vector<QStringList> rows = {{"Error probable", Name(input, r.probableBlunder->target)}};
  for (QStringList &row : WithoutBlunderRows(r))
    rows.push_back(std::move(row));
  return rows;
}

QString ReportText(const FreeStationResult &r, const compute::FreeStationInput &input) {
  std::vector<QStringList> rows = StationRows(r, input);
  for (auto *more : {&SightRows, &BlunderRows})
    for (QStringList &row : more(r, input))
      rows.push_back(std::move(row));
  return TabLines(rows);
}

} // namespace window
