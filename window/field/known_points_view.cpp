// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/known_points_view.h"

#include "fieldjob/field_job_model.h"
#include "fieldjob/known_points_model.h"
#include "toolkit/delivery.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <set>

namespace window {

KnownPointsView::KnownPointsView(KnownPointsModel &model, QWidget *parent)
    : QTableView(parent), model_(model) {
  setObjectName("FreeStationKnownPoints");
  setAccessibleName("Puntos conocidos");
  setModel(&model_);
  setEditTriggers(NoEditTriggers);
  setSelectionBehavior(SelectRows);
  setSelectionMode(ExtendedSelection);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
  setColumnWidth(KnownPointsModel::Point, 70);
  setColumnWidth(KnownPointsModel::X, 92);
  setColumnWidth(KnownPointsModel::Y, 92);
}

void KnownPointsView::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
    return toolkit::Deliver([this] { RemoveSelected(); });
  QTableView::keyPressEvent(event);
}

void KnownPointsView::RemoveSelected() {
  std::set<int> rows;
  for (const QModelIndex &index : selectionModel()->selectedIndexes())
    rows.insert(index.row());
  if (rows.empty() && currentIndex().isValid())
    rows.insert(currentIndex().row());
  if (rows.empty())
    return;
  const int first = *rows.begin();
  model_.Job().RemoveKnownPoints({rows.begin(), rows.end()});
  if (model_.rowCount() > 0)
    setCurrentIndex(model_.index(std::min(first, model_.rowCount() - 1), 0));
}

} // namespace window
