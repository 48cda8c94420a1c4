// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table's cells as a screen reader hears them: each named by its column's header and its
// text ("w dir. 1,23"), and described by its row's first cell ("Punto B"), so that a cell
// met alone, row after row, says what it is and whose it is. All else is the model's own.

#include <QIdentityProxyModel>

namespace window {

class HeadedCells : public QIdentityProxyModel {
  Q_OBJECT

public:
  explicit HeadedCells(QAbstractItemModel &cells, QObject *parent = nullptr);

  QVariant data(const QModelIndex &index, int role) const override;
};

} // namespace window
