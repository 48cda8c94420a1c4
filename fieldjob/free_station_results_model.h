// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The free station's results, a row per target: its verdict, then for the direction and
// for the distance the residual, the redundancy number, w, the minimal detectable blunder
// and the station's shift that such a blunder would cause unseen. The probable blunder's
// row is marked. Read only: it shows the last computation, which the page hands it.

#include "compute/free_station.h"
#include "fieldjob/sight_verdict.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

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
  // its decimals. Texts are made only for the cells painted: a keystroke in a job of fifty
  // targets changes six hundred figures and the view shows a tenth of them.
  struct Cell {
    enum class Kind { Empty, Dash, Number } kind = Kind::Empty;
    long double value = 0;
    int decimals = 0;
  };

  explicit FreeStationResultsModel(QObject *parent = nullptr);

  // The results of `input`; none clears the table.
  void Show(const compute::FreeStationResult *result, const compute::FreeStationInput *input);
  // The unit the headers name, with a result or without one.
  void ShowUnit(compute::AngleUnit unit);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  compute::AngleUnit unit_ = compute::AngleUnit::Grads;
  // Each row's point name and look, and its figures' cells row by row: kept so that a new
  // result repaints only the cells it changes.
  std::vector<std::string> names_;
  std::vector<RowLook> looks_;
  std::vector<Cell> cells_; // FiguresPerRow a row, from DirectionResidual on
};

} // namespace window
