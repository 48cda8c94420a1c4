// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/known_points_model.h"

#include "fieldjob/field_job_model.h"

#include <QString>

namespace window {

KnownPointsModel::KnownPointsModel(FieldJobModel &job, QObject *parent)
    : QAbstractTableModel(parent), job_(job) {
  connect(&job_, &FieldJobModel::KnownPointsChanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
  // A target typed or removed may sight a point or stop sighting it.
  connect(&job_, &FieldJobModel::Changed, this, [this] {
    if (rowCount() > 0)
      emit dataChanged(index(0, Sighted), index(rowCount() - 1, Sighted), {Qt::DisplayRole});
  });
}

int KnownPointsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(job_.Job().knownPoints.size());
}

int KnownPointsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant KnownPointsModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
    return {};
  const fieldjob::KnownPoint &point = job_.Job().knownPoints[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
  case Point:
    return QString::fromStdString(point.name);
  case X:
    return QString::fromStdString(point.x);
  case Y:
    return QString::fromStdString(point.y);
  case Sighted: {
    const QString name = QString::fromStdString(point.name).trimmed();
    for (const fieldjob::FieldTarget &target : job_.Job().targets)
      if (QString::fromStdString(target.name).trimmed() == name)
        return QString("sí");
    return QString();
  }
  default:
    return {};
  }
}

QVariant KnownPointsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return section + 1;
  const char *const names[] = {"Punto", "X (m)", "Y (m)", "Visado"};
  return section >= 0 && section < ColumnCount ? QVariant(QString(names[section])) : QVariant();
}

} // namespace window
