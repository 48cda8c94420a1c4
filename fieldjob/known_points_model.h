// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field job's known points as a table to read: point, X, Y, and whether a target
// sights it. The table holds nothing; it follows the job.

#include <QAbstractTableModel>

namespace window {

class FieldJobModel;

class KnownPointsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { Point, X, Y, Sighted, ColumnCount };

  explicit KnownPointsModel(FieldJobModel &job, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  FieldJobModel &Job() const { return job_; }

private:
  FieldJobModel &job_;
};

} // namespace window
