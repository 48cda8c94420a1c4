// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/headed_cells.h"

namespace window {

HeadedCells::HeadedCells(QAbstractItemModel &cells, QObject *parent) : QIdentityProxyModel(parent) {
  setSourceModel(&cells);
}

QVariant HeadedCells::data(const QModelIndex &index, int role) const {
  if (role != Qt::AccessibleTextRole && role != Qt::AccessibleDescriptionRole)
    return QIdentityProxyModel::data(index, role);
  if (!index.isValid())
    return {};
  const QString header = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
  if (role == Qt::AccessibleTextRole) {
    const QString text = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    return text.isEmpty() ? header : header + ' ' + text;
  }
  if (index.column() == 0)
    return {};
  const QString first = headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
  return first + ' ' +
         QIdentityProxyModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
}

} // namespace window
