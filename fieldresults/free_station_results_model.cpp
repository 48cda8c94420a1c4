// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldresults/free_station_results_model.h"

#include "fieldresults/free_station_report.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace window {

namespace {

// A figure of a reading: its value and the decimals it is shown with; none for "—".
struct Number {
  long double value = 0;
  int decimals = 0;
};

std::optional<Number> ReadingNumber(const compute::ObservationReliability &o, int field) {
  switch (field) {
  case 0:
    return Number{o.residual, 1};
  case 1:
    return Number{o.redundancy, 2};
  case 2:
    return o.w ? std::optional(Number{*o.w, 2}) : std::nullopt;
  case 3:
    return o.minimalBlunder ? std::optional(Number{*o.minimalBlunder, 1}) : std::nullopt;
  case 4:
    return o.shiftByMinimalBlunder ? std::optional(Number{o.shiftByMinimalBlunder->length, 4})
                                   : std::nullopt;
  }
  return std::nullopt;
}

// Whether `now` is shown as `before` is, to `decimals`: both well inside the interval
// that rounds to one last digit, a millionth of that digit from its ends (so that no
// rounding of the test itself, nor the rule for ties, can matter). Most figures move far
// less than that at a keystroke, and their cells need no repainting.
bool ShownAlike(long double before, long double now, int decimals) {
  constexpr long double kMargin = 0.5L - 1e-6L;
  constexpr long double kScales[] = {1, 10, 100, 1000, 10000, 100000};
  const long double scale =
      decimals >= 0 && decimals < 6 ? kScales[decimals] : std::pow(10.0L, decimals);
  const long double a = before * scale, b = now * scale;
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > 1e15L)
    return false;
  // The nearest digit found in double, which is exact for every whole number up to 10¹⁵
  // and cheaper than in long double; the test against it is in long double.
  const long double digit = std::nearbyint(static_cast<double>(a));
  return std::fabs(a - digit) < kMargin && std::fabs(b - digit) < kMargin;
}

// A verdict's colour, a little darker than its sight's in the plan, to read as text.
QBrush TextBrush(SightVerdict sight) { return QBrush(SightColour(sight).darker(115)); }

// A figure's cell: its number, or a dash for a figure the reading has not, or nothing
// for a sight left out or a distance not measured.
FreeStationResultsModel::Cell FigureCell(const compute::FreeStationTargetResult &t, int column) {
  using Model = FreeStationResultsModel;
  using Kind = Model::Cell::Kind;
  const bool distance = column > Model::DirectionShift;
  if (!t.used || (distance && !t.distance))
    return {};
  const std::optional<Number> number =
      distance ? ReadingNumber(*t.distance, column - Model::DistanceResidual)
               : ReadingNumber(t.direction, column - Model::DirectionResidual);
  if (!number)
    return {Kind::Dash};
  return {Kind::Number, number->value, number->decimals};
}

bool ShownAlike(const FreeStationResultsModel::Cell &before,
                const FreeStationResultsModel::Cell &now) {
  using Kind = FreeStationResultsModel::Cell::Kind;
  if (before.kind != now.kind)
    return false;
  return now.kind != Kind::Number ||
         (before.decimals == now.decimals && ShownAlike(before.value, now.value, now.decimals));
}

FreeStationResultsModel::RowLook LookOf(const compute::FreeStationResult &result, int row) {
  const SightVerdict sight = SightOf(result, static_cast<std::size_t>(row));
  return {sight, sight == SightVerdict::Blunder};
}

int RowsOf(const compute::FreeStationResult *result) {
  return result ? static_cast<int>(result->targets.size()) : 0;
}

} // namespace

FreeStationResultsModel::FreeStationResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void FreeStationResultsModel::Show(std::shared_ptr<const compute::FreeStationResult> result,
                                   std::shared_ptr<const compute::FreeStationInput> input,
                                   Rows shown) {
  if (!result || !input) {
    result.reset();
    input.reset();
  }
  const int before = rowCount();
  const int after = RowsOf(result.get());
  if (before != after) {
    beginResetModel();
    result_ = std::move(result);
    input_ = std::move(input);
    endResetModel();
  } else {
    const std::shared_ptr<const compute::FreeStationResult> was = std::exchange(result_, result);
    const std::shared_ptr<const compute::FreeStationInput> wasInput = std::exchange(input_, input);
    // The rows shown, cell by cell: only the cells whose text or look changed are
    // repainted, and a keystroke moves a few figures.
    const int first = std::clamp(shown.first, 0, after);
    const int last = std::clamp(shown.last, first - 1, after - 1);
    std::vector<QModelIndex> changed;
    for (int row = first; row <= last; ++row) {
      const compute::FreeStationTargetResult &t = result_->targets[row], &w = was->targets[row];
      const bool look = !(LookOf(*result_, row) == LookOf(*was, row));
      if (look || input_->targets[row].name != wasInput->targets[row].name)
        changed.push_back(index(row, Point));
      if (look)
        changed.push_back(index(row, Verdict));
      for (int column = DirectionResidual; column < ColumnCount; ++column)
        if (look || !ShownAlike(FigureCell(w, column), FigureCell(t, column)))
          changed.push_back(index(row, column));
    }
    // The rest as ranges, which a view repaints only where it shows them.
    if (first > 0)
      emit dataChanged(index(0, 0), index(first - 1, ColumnCount - 1));
    if (last + 1 < after)
      emit dataChanged(index(last + 1, 0), index(after - 1, ColumnCount - 1));
    if (changed.size() * 2 > static_cast<std::size_t>(last - first + 1) * ColumnCount)
      emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    else
      for (const QModelIndex &cell : changed)
        emit dataChanged(cell, cell);
  }
  if (input_)
    ShowUnit(input_->unit);
}

void FreeStationResultsModel::Show(const compute::FreeStationResult *result,
                                   const compute::FreeStationInput *input) {
  if (!result || !input)
    return Show(nullptr, nullptr, Rows{});
  Show(std::make_shared<const compute::FreeStationResult>(*result),
       std::make_shared<const compute::FreeStationInput>(*input), Rows{});
}

void FreeStationResultsModel::ShowUnit(compute::AngleUnit unit) {
  if (unit == unit_)
    return;
  unit_ = unit;
  emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int FreeStationResultsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : RowsOf(result_.get());
}

int FreeStationResultsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant FreeStationResultsModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return {};
  const int row = index.row();
  const RowLook look = LookOf(*result_, row);
  switch (role) {
  case Qt::DisplayRole: {
    if (index.column() == Point)
      return QString::fromStdString(input_->targets[static_cast<std::size_t>(row)].name);
    if (index.column() == Verdict)
      return SightText(look.sight);
    const Cell cell = FigureCell(result_->targets[static_cast<std::size_t>(row)], index.column());
    switch (cell.kind) {
    case Cell::Kind::Empty:
      return {};
    case Cell::Kind::Dash:
      return QString("—");
    case Cell::Kind::Number:
      return Figure(cell.value, cell.decimals);
    }
    return {};
  }
  case Qt::TextAlignmentRole:
    return index.column() == Point ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  case Qt::ForegroundRole:
    if (index.column() == Verdict || look.blunder)
      return TextBrush(look.sight);
    return {};
  case Qt::FontRole:
    if (look.blunder) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  default:
    return {};
  }
}

QVariant FreeStationResultsModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
  if (orientation == Qt::Vertical)
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
    return {};
  const bool tip = role == Qt::ToolTipRole;
  if (section == Point)
    return tip ? QVariant() : QVariant("Punto");
  if (section == Verdict)
    return tip ? QVariant(
                     QString("Cómo sale la visual de la prueba de sus lecturas, y cuánto la "
                             "comprueban las demás: bien (r desde %2), poco (r de %1 a %2) "
                             "o sin comprobar (r menor que %1).")
                         .arg(Figure(compute::kWeaklyChecked, 2), Figure(compute::kWellChecked, 2)))
               : QVariant("Prueba");
  if (section < 0 || section >= ColumnCount)
    return {};
  // The direction's figures and the distance's, alike but for their names and units.
  const bool direction = section <= DirectionShift;
  const int figure = section - (direction ? DirectionResidual : DistanceResidual);
  const QString reading = direction ? "dir." : "dist.";
  const QString the = direction ? "la dirección" : "la distancia";
  const QString unit = direction ? SecondsSymbol(unit_) : QString("mm");
  switch (figure) {
  case 0:
    return tip ? QString("Residuo de %1: cuánto difiere la estación ajustada de la lectura (%2).")
                     .arg(the, unit)
               : QString("v %1 (%2)").arg(reading, unit);
  case 1:
    return tip ? QString("Número de redundancia de %1: qué parte de un error en ella ven las "
                         "demás lecturas (0 nada, 1 todo).")
                     .arg(the)
               : QString("r %1").arg(reading);
  case 2:
    return tip ? QString("Prueba de %1: el residuo en unidades de su propia desviación; la "
                         "lectura se rechaza si |w| supera %2.")
                     .arg(the, Figure(compute::DefaultTestFigures().wCritical, 2))
               : QString("w %1").arg(reading);
  case 3:
    return tip ? QString("El menor error en %1 que la prueba descubre cuatro veces de cada cinco "
                         "(%2).")
                     .arg(the, unit)
               : QString("∇ %1 (%2)").arg(reading, unit);
  case 4:
    return tip ? QString("Cuánto movería la estación ese menor error en %1 sin que la prueba lo "
                         "descubra (m).")
                     .arg(the)
               : QString("efecto %1 (m)").arg(reading);
  }
  return {};
}

} // namespace window
