// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Datos de campo": a real station from typed coordinates in metres and angles to any
// precision, computed exactly at every keystroke, with the field's conventions (X east,
// Y north, azimuths clockwise from north), with its error ellipse for a typed standard
// deviation of one direction, and a plan of the data. A non-modal dialog beside the
// window. Every field is read whole as typed and never changed; what does not read is
// named in the message line.

#include "fieldjob/three_point_result.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;

namespace window {

class FieldJobCommands;
class FieldJobModel;
class FieldPlan;
class FreeStationPage;

class FieldDataDialog : public QDialog {
  Q_OBJECT

public:
  // The texts of the eight data fields (XA … beta) of a figure, with the angles in grads.
  using FigureSource = std::function<std::array<QString, 8>()>;

  // With a source, a button "Tomar de la ventana" fills the fields from it.
  explicit FieldDataDialog(QWidget *parent, FigureSource source = {});

  // The data as read, then the results, as lines "name<TAB>value<TAB>unit" (angles in
  // degrees also in degrees, minutes and seconds), numbers with the system's decimal
  // separator; the message when there is no station.
  QString ResultsText() const;
  void CopyResults() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Takes the size that shows all of either page without scrolling, within the screen's
  // available area.
  void FitScreen(const QWidget *content, const QWidget *scroll);
  void UnitChanged();
  // Puts the source's figure in the fields, in grads, as if typed.
  void TakeFigure();
  // A field's text typed: into the job; a row of cells pasted into it is spread over the
  // fields from it on.
  void Edited(std::size_t field);
  // The job's three-point texts, unit and σ into the fields, as typed, and the station
  // computed again when they changed.
  void ShowJob();
  // The job's name in the title, marked while it has unsaved changes.
  void ShowJobName();
  // The menu "Archivo": the job's commands, the import, the export and the report.
  void AddFileMenu(QVBoxLayout &layout);
  bool OnFreeStation() const;
  // A coordinate list into the page shown, through its preview.
  void ImportList();
  // The results of the page shown as CSV, and its report as PDF.
  void ExportResults();
  void SaveReport();
  // The three points' result made from the job, and shown.
  void Recompute();
  // The message line in the colour of a fault (red) or of a notice (brown).
  void ColourMessage(bool notice);
  compute::AngleUnit Unit() const;

  // A typed value: its name in messages, what it holds and its box.
  enum class Kind { Coordinate, Angle, Sigma };
  struct InputField {
    const char *name;
    Kind kind;
    QLineEdit *edit = nullptr;
    QLabel *label = nullptr;
  };

  std::vector<InputField> fields_;
  // Whether each field was typed into (or filled) since the job was made or opened.
  std::vector<bool> touched_;
  QComboBox *unit_ = nullptr;
  // The labels of the station's values, one for each of ThreePointLines().
  std::vector<QLabel *> results_;
  QLabel *strength_ = nullptr;
  QLabel *message_ = nullptr;
  FieldPlan *plan_ = nullptr;
  // The pages: the three points, and the free station over the dialog's field job.
  QTabWidget *pages_ = nullptr;
  FieldJobModel *job_ = nullptr;
  FreeStationPage *freeStation_ = nullptr;
  FieldJobCommands *commands_ = nullptr;
  // What the three-point page's station was last computed from.
  struct ThreePointData {
    std::vector<std::string> texts; // the eight texts and σ, as typed
    compute::AngleUnit unit;
    bool operator==(const ThreePointData &) const = default;
  };
  std::optional<ThreePointData> computedFrom_;
  // The three points' one result, made from the job when its texts last changed.
  ThreePointResult result_;
  bool spreading_ = false; // while a pasted row is spread over the fields
  FigureSource source_;
};

// Shows the window's field-data dialog, made when first asked for and brought to the
// front when asked for again; the source gives the window's figure.
void ShowFieldData(QWidget &window, FieldDataDialog::FigureSource source);

} // namespace window
