// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The free station's results, a row per target: its verdict, then for the direction and
// for the distance the residual, the redundancy number, w, the minimal detectable blunder
// and the station's shift that such a blunder would cause unseen. The probable blunder's
// row is marked. Read only: it shows the last computation, which the page hands it.

#include "compute/free_station.h"
#include "fieldresults/sight_verdict.h"

#include <QAbstractTableModel>

#include <limits>
#include <memory>

namespace window {

class FreeStationResultsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column {
    Point,
    Verdict,
    DirectionResidual,
    DirectionRedundancy,
    DirectionW,
    DirectionBlunder,
    DirectionShift,
    DistanceResidual,
    DistanceRedundancy,
    DistanceW,
    DistanceBlunder,
    DistanceShift,
    ColumnCount,
    FiguresPerRow = ColumnCount - DirectionResidual
  };

  // How a row is drawn: its verdict's colour, and bold for the probable blunder.
  struct RowLook {
    SightVerdict sight = SightVerdict::Unused;
    bool blunder = false;
    bool operator==(const RowLook &) const = default;
  };

  // What a figure's cell holds: nothing, a dash (no figure for it), or a number shown to
  // its decimals. Cells and their texts are made only for the cells painted and compared:
  // a keystroke in a job of ten thousand targets changes a hundred thousand figures and
  // the view shows a few hundred of them.
  struct Cell {
    enum class Kind { Empty, Dash, Number } kind = Kind::Empty;
    long double value = 0;
    int decimals = 0;
  };

  // The rows a view shows, first to last.
  struct Rows {
    int first = 0, last = std::numeric_limits<int>::max();
  };

  explicit FreeStationResultsModel(QObject *parent = nullptr);

  // The results of `input`; none clears the table. The cells of the rows `shown` are
  // compared with the last result's, and only those whose text or look changed are
  // signalled; the rows beyond are signalled as ranges, which a view repaints only where
  // it shows them.
  void Show(std::shared_ptr<const compute::FreeStationResult> result,
            std::shared_ptr<const compute::FreeStationInput> input, Rows shown);
  // The same with copies of `result` and `input`, every row compared.
  void Show(const compute::FreeStationResult *result, const compute::FreeStationInput *input);
  // The unit the headers name, with a result or without one.
  void ShowUnit(compute::AngleUnit unit);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  compute::AngleUnit unit_ = compute::AngleUnit::Grads;
  // The result shown and what it was computed from; the cells are read from them when
  // asked for.
  std::shared_ptr<const compute::FreeStationResult> result_;
  std::shared_ptr<const compute::FreeStationInput> input_;
};

} // namespace window
