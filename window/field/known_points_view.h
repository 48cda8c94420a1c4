// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The job's known points, as imported from a coordinate list, in a table to read: a point
// is sighted by typing or choosing its name in the targets' table. Delete removes the
// selected points, as one step.

#include <QTableView>

namespace window {

class KnownPointsModel;

class KnownPointsView : public QTableView {
  Q_OBJECT

public:
  explicit KnownPointsView(KnownPointsModel &model, QWidget *parent = nullptr);

  // The selected points (the current one when none is) out of the job.
  void RemoveSelected();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  KnownPointsModel &model_;
};

} // namespace window
