// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/field_targets_model.h"

#include "compute/typed_number.h"
#include "fieldjob/field_job_model.h"
#include "fieldjob/observation_rows.h"
#include "textformats/delimited_line.h"
#include "textformats/header_names.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace window {
namespace {

using fieldjob::FieldTarget;

// The text of a target's column; nullptr for the used column.
std::string *TextOf(FieldTarget &target, int column) {
  switch (column) {
  case FieldTargetsModel::Point:
    return &target.name;
  case FieldTargetsModel::X:
    return &target.x;
  case FieldTargetsModel::Y:
    return &target.y;
  case FieldTargetsModel::Direction:
    return &target.direction;
  case FieldTargetsModel::Distance:
    return &target.distance;
  default:
    return nullptr;
  }
}

const std::string *TextOf(const FieldTarget &target, int column) {
  return TextOf(const_cast<FieldTarget &>(target), column);
}

// A cell whose text does not read, pink as the three points' page's fields.
const QColor kFaultyBackground(255, 216, 216);

bool SaysOff(const QString &text) {
  const QString word = text.trimmed().toLower();
  return word == "0" || word == "no" || word == "false" || word == "falso";
}

// A number as a cell of that column takes it: degrees (decimal or sexagesimal) for the
// direction, a decimal elsewhere. The unit does not matter here, only whether it reads.
bool ReadsAsNumber(const std::string &text, int column) {
  constexpr long double kAny = 1e300L;
  const compute::TypedNumber number = column == FieldTargetsModel::Direction
                                          ? compute::ReadTypedDegrees(text, kAny)
                                          : compute::ReadTypedNumber(text, kAny);
  return number.problem == compute::NumberProblem::None;
}

bool IsNumberColumn(int column) {
  return column == FieldTargetsModel::X || column == FieldTargetsModel::Y ||
         column == FieldTargetsModel::Direction || column == FieldTargetsModel::Distance;
}

// A header line: some number column holds a text, and none a number.
bool IsHeader(const std::vector<std::string> &cells, int firstColumn) {
  bool text = false;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const int column = firstColumn + i;
    if (!IsNumberColumn(column) || cells[i].empty())
      continue;
    if (ReadsAsNumber(cells[i], column))
      return false;
    text = true;
  }
  return text;
}

// The table's column a header's name stands for, -1 for none.
int ColumnNamed(const std::string &name) {
  switch (compute::HeaderNamed(name)) {
  case compute::HeaderName::Point:
    return FieldTargetsModel::Point;
  case compute::HeaderName::East:
    return FieldTargetsModel::X;
  case compute::HeaderName::North:
    return FieldTargetsModel::Y;
  case compute::HeaderName::Direction:
    return FieldTargetsModel::Direction;
  case compute::HeaderName::Distance:
    return FieldTargetsModel::Distance;
  case compute::HeaderName::Used:
    return FieldTargetsModel::Used;
  default:
    return -1;
  }
}

// The table's column of each cell of a header line, -1 for those it has none for (named
// in `unplaced`). A code names the point when no column does; a column named twice is
// taken the first time.
std::vector<int> HeaderColumns(const std::vector<std::string> &names, QStringList &unplaced) {
  std::vector<int> columns;
  for (const std::string &name : names)
    columns.push_back(ColumnNamed(name));
  if (std::find(columns.begin(), columns.end(), int(FieldTargetsModel::Point)) == columns.end())
    for (std::size_t i = 0; i < names.size(); ++i)
      if (compute::HeaderNamed(names[i]) == compute::HeaderName::Code) {
        columns[i] = FieldTargetsModel::Point;
        break;
      }
  std::set<int> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (columns[i] >= 0 && !seen.insert(columns[i]).second)
      columns[i] = -1;
    if (columns[i] < 0 && !names[i].empty())
      unplaced << QString::fromStdString(names[i]);
  }
  return columns;
}

// A line of names: no number in it, and two cells or more the names of columns (one name
// alone may be a point's: "N", "P").
bool IsNamesLine(const std::vector<std::string> &cells) {
  int named = 0;
  for (const std::string &cell : cells) {
    if (!cell.empty() && ReadsAsNumber(cell, FieldTargetsModel::X))
      return false;
    named += ColumnNamed(cell) >= 0;
  }
  return named >= 2;
}

} // namespace

FieldTargetsModel::FieldTargetsModel(FieldJobModel &job, QObject *parent)
    : QAbstractTableModel(parent), job_(job) {
  connect(&job_, &FieldJobModel::TargetsAboutToBeReset, this, &FieldTargetsModel::beginResetModel);
  connect(&job_, &FieldJobModel::TargetsReset, this, &FieldTargetsModel::endResetModel);
  connect(&job_, &FieldJobModel::TargetsAboutToBeInserted, this, [this](int first, int last) {
    // Targets added at the end: the empty row is the first of them, the rest follow it.
    appendedFrom_ = first == Targets() ? first : -1;
    // The marked cells stay on their targets, moved down with them.
    ShiftFaulty(first, last - first + 1);
    if (appendedFrom_ >= 0)
      beginInsertRows({}, first + 1, last + 1);
    else
      beginInsertRows({}, first, last);
  });
  connect(&job_, &FieldJobModel::TargetsInserted, this, [this] {
    endInsertRows();
    if (appendedFrom_ >= 0) {
      const int row = std::exchange(appendedFrom_, -1);
      emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
  });
  connect(&job_, &FieldJobModel::TargetsAboutToBeRemoved, this, [this](int first, int last) {
    beginRemoveRows({}, first, last);
    // The marks of the rows removed go with them; those below move up.
    ShiftFaulty(last + 1, first - last - 1);
    std::erase_if(faulty_, [&](const std::pair<int, int> &cell) {
      return cell.first >= first && cell.first <= last;
    });
  });
  connect(&job_, &FieldJobModel::TargetsRemoved, this, &FieldTargetsModel::endRemoveRows);
  connect(&job_, &FieldJobModel::KnownPointsChanged, this, &FieldTargetsModel::KnownPointsChanged);
  KnownPointsChanged();
  connect(&job_, &FieldJobModel::TargetsEdited, this, [this](int first, int last) {
    // One row, cell by cell: a view repaints a range of cells as its whole viewport, a
    // single cell as itself, and a keystroke edits one row.
    if (first == last)
      for (int column = 0; column < ColumnCount; ++column)
        emit dataChanged(index(first, column), index(first, column));
    else
      emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
  });
}

int FieldTargetsModel::Targets() const { return static_cast<int>(job_.Job().targets.size()); }

int FieldTargetsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : Targets() + 1;
}

bool FieldTargetsModel::IsNewRow(int row) const { return row == Targets(); }

int FieldTargetsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant FieldTargetsModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return {};
  if (IsNewRow(index.row()))
    return index.column() != Used && (role == Qt::DisplayRole || role == Qt::EditRole)
               ? QVariant(QString())
               : QVariant();
  if (role == Qt::BackgroundRole)
    return faulty_.contains({index.row(), index.column()}) ? QVariant(kFaultyBackground)
                                                           : QVariant();
  const FieldTarget &target = job_.Job().targets[index.row()];
  if (index.column() == Used)
    return role == Qt::CheckStateRole ? QVariant(target.used ? Qt::Checked : Qt::Unchecked)
                                      : QVariant();
  if (index.column() == X || index.column() == Y)
    if (const fieldjob::KnownPoint *point = KnownPointOf(index.row())) {
      if (role == Qt::DisplayRole)
        return QString::fromStdString(index.column() == X ? point->x : point->y);
      if (role == Qt::ForegroundRole)
        return QColor(128, 128, 128);
      if (role == Qt::ToolTipRole)
        return QString("De los puntos conocidos; escriba X e Y para usar otros.");
    }
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return QString::fromStdString(*TextOf(target, index.column()));
  return {};
}

void FieldTargetsModel::KnownPointsChanged() {
  known_.clear();
  const std::vector<fieldjob::KnownPoint> &points = job_.Job().knownPoints;
  for (int i = 0; i < static_cast<int>(points.size()); ++i)
    if (const QString name = QString::fromStdString(points[i].name).trimmed();
        !known_.contains(name))
      known_.insert(name, i);
  if (Targets() > 0)
    emit dataChanged(index(0, X), index(Targets() - 1, Y));
}

const fieldjob::KnownPoint *FieldTargetsModel::KnownPointOf(int row) const {
  if (known_.isEmpty())
    return nullptr;
  const FieldTarget &target = job_.Job().targets[static_cast<std::size_t>(row)];
  if (!QString::fromStdString(target.x).trimmed().isEmpty() ||
      !QString::fromStdString(target.y).trimmed().isEmpty())
    return nullptr;
  const auto found = known_.constFind(QString::fromStdString(target.name).trimmed());
  return found == known_.cend() ? nullptr
                                : &job_.Job().knownPoints[static_cast<std::size_t>(*found)];
}

QVariant FieldTargetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return IsNewRow(section) ? QVariant("*") : QVariant(section + 1);
  static const QStringList names = ObservationHeader();
  return section >= 0 && section < names.size() ? names[section] : QVariant();
}

Qt::ItemFlags FieldTargetsModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() != Used)
    return base | Qt::ItemIsEditable;
  // The empty row's sight is switched on when it becomes one.
  return IsNewRow(index.row()) ? base : base | Qt::ItemIsUserCheckable;
}

bool FieldTargetsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return false;
  if (IsNewRow(index.row())) {
    // A text put into the empty row makes it a target; nothing leaves it as it is.
    if (index.column() == Used || role != Qt::EditRole)
      return false;
    const std::string typed = value.toString().toStdString();
    if (typed.empty())
      return true;
    FieldTarget target;
    *TextOf(target, index.column()) = typed;
    job_.ReplaceTargetsFrom(index.row(), {target});
    return true;
  }
  FieldTarget target = job_.Job().targets[index.row()];
  if (index.column() == Used) {
    if (role != Qt::CheckStateRole)
      return false;
    target.used = value.value<Qt::CheckState>() == Qt::Checked;
  } else {
    if (role != Qt::EditRole)
      return false;
    *TextOf(target, index.column()) = value.toString().toStdString();
  }
  job_.SetTarget(index.row(), target);
  return true;
}

bool FieldTargetsModel::insertRows(int row, int count, const QModelIndex &parent) {
  if (parent.isValid() || row < 0 || row > Targets() || count <= 0)
    return false;
  job_.InsertTargets(row, count);
  return true;
}

bool FieldTargetsModel::removeRows(int row, int count, const QModelIndex &parent) {
  // The empty row at the end is no target: it stays.
  if (parent.isValid() || row < 0 || count <= 0 || row + count > Targets())
    return false;
  job_.RemoveTargets(row, count);
  return true;
}

int FieldTargetsModel::Paste(int row, int column, const QString &block, QStringList *unplaced) {
  if (row < 0 || row > Targets() || column < 0 || column >= ColumnCount)
    return 0;
  QStringList lines = block.split('\n');
  // A copied block ends with a line end: no empty row for it.
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
    lines.removeLast();
  std::vector<FieldTarget> targets;
  const std::vector<FieldTarget> &now = job_.Job().targets;
  // The table's column of each cell of a line: from `column` on, or as a header names them.
  std::vector<int> columns;
  QStringList notPlaced;
  for (int i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].toStdString();
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::vector<std::string> cells = compute::SplitDelimitedLine(line, '\t').fields;
    if (i == 0 && (IsHeader(cells, column) || IsNamesLine(cells))) {
      std::vector<int> named = HeaderColumns(cells, notPlaced);
      if (std::any_of(named.begin(), named.end(), [](int c) { return c >= 0; }))
        columns = std::move(named);
      continue;
    }
    const std::size_t at = row + targets.size();
    FieldTarget target = at < now.size() ? now[at] : FieldTarget{};
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const int to = columns.empty()                        ? column + c
                     : c < static_cast<int>(columns.size()) ? columns[c]
                                                            : -1;
      if (to < 0 || to >= ColumnCount)
        continue;
      if (to == Used)
        target.used = !SaysOff(QString::fromStdString(cells[c]));
      else
        *TextOf(target, to) = cells[c];
    }
    targets.push_back(std::move(target));
  }
  if (unplaced)
    *unplaced = notPlaced;
  const FieldJobModel::Group step(job_, targets.size() == 1
                                            ? QString("pegar una fila")
                                            : QString("pegar %1 filas").arg(targets.size()));
  job_.ReplaceTargetsFrom(row, targets);
  return static_cast<int>(targets.size());
}

void FieldTargetsModel::ShiftFaulty(int from, int by) {
  std::set<std::pair<int, int>> shifted;
  for (const auto &[row, column] : faulty_)
    shifted.insert({row >= from ? row + by : row, column});
  faulty_ = std::move(shifted);
}

void FieldTargetsModel::MarkFaulty(std::set<std::pair<int, int>> cells) {
  if (cells == faulty_)
    return;
  std::vector<std::pair<int, int>> changed;
  std::set_symmetric_difference(cells.begin(), cells.end(), faulty_.begin(), faulty_.end(),
                                std::back_inserter(changed));
  faulty_ = std::move(cells);
  for (const auto &[row, column] : changed)
    if (row < rowCount())
      emit dataChanged(index(row, column), index(row, column), {Qt::BackgroundRole});
}

} // namespace window
