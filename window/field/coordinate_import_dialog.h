// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A coordinate list previewed before it is taken: the encoding it was read in, named; its
// separator, decimal mark, header and columns as detected, each open to change (the common
// orders by name, or column by column), the first rows as they will be read, and every
// line that gives no point named with its number and reason. Nothing is taken until the
// user says so.

#include "textformats/coordinate_list.h"
#include "textformats/list_encoding.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QTableWidget;

namespace window {

class CoordinateImportDialog : public QDialog {
  Q_OBJECT

public:
  // `bytes` are the whole file `fileName`, read in the encoding they show and named above
  // the form; `destination` says where its points go, as the summary ends ("La página de
  // tres puntos toma los tres primeros…").
  CoordinateImportDialog(const QString &fileName, std::string_view bytes,
                         const QString &destination, QWidget *parent);

  // The points the list gives in the form chosen, in order.
  std::vector<compute::ListedPoint> Points() const;
  // A choice of the points that are A, B and C, under the preview: the first three at
  // first, none where the list has fewer.
  void ChooseThree();
  // The names of the sights that take their coordinates from the job's points now: those
  // the list read does not hold are named under the preview, as they would lose them.
  void WarnOfLostSights(const QStringList &sighted);
  // The points chosen as A, B and C, as indexes into Points(); none where none is chosen.
  std::array<std::optional<std::size_t>, 3> ChosenThree() const;
  // Whether the user cancelled the list's first reading: the preview has nothing to show.
  bool Cancelled() const { return lines_.empty() && cancelled_; }

  static constexpr int kPreviewRows = 12;
  // The most characters a cell or a line of the faults shows: a longer text is cut there
  // and ends in "…" (the point taken keeps it whole).
  static constexpr int kLongestShown = 200;

private:
  void ShowForm();
  void FormChosen();
  void OrderChosen();
  void ColumnChosen();
  void ShowColumns(int fieldCount);
  void ShowPreview();
  // The choices as the form is, without reading the list.
  void ShowChoices();
  // The points read into the choices of A, B and C, each kept where its point is still read.
  void ShowThree();
  // The sights the list read does not hold, named.
  void ShowLostSights();

  compute::DecodedText decoded_;           // the list's text, in UTF-8, and the encoding it was in
  std::vector<compute::ListedLine> lines_; // the list as read in the form shown
  compute::CoordinateListForm shown_;      // the form the lines were read in
  bool cancelled_ = false;
  QString destination_;
  compute::CoordinateListForm form_;
  QComboBox *separator_ = nullptr;
  QComboBox *decimal_ = nullptr;
  QCheckBox *header_ = nullptr;
  QComboBox *order_ = nullptr;
  QHBoxLayout *columnsRow_ = nullptr;
  std::vector<QComboBox *> columns_;
  QTableWidget *preview_ = nullptr;
  QLabel *summary_ = nullptr;
  QListView *faults_ = nullptr; // every line that gives no point, with its reason
  QStringList sighted_;
  QLabel *lostSights_ = nullptr;
  QPushButton *take_ = nullptr;
  QHBoxLayout *threeRow_ = nullptr;
  std::vector<QComboBox *> three_; // A, B and C, once ChooseThree is called
};

} // namespace window
