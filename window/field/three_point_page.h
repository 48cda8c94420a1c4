// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field-data dialog's page "Tres puntos": a real station from typed coordinates in
// metres and angles to any precision, computed exactly at every keystroke, with the
// field's conventions (X east, Y north, azimuths clockwise from north), its error ellipse
// for a typed standard deviation of one direction, and a plan of the data. Every field is
// read whole as typed and never changed; what does not read is named in the message line.
// The page shows the job's three-point texts and edits them; what it shows is the one
// result made from the job.

#include "fieldresults/three_point_result.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;

namespace window {

class FieldJobModel;
class FieldPlan;

class ThreePointPage : public QWidget {
  Q_OBJECT

public:
  explicit ThreePointPage(FieldJobModel &job, QWidget *parent = nullptr);

  // The page's one result, made from the job when its texts last changed.
  const ThreePointResult &Result() const { return result_; }
  // The data as read, then the results, as lines "name<TAB>value<TAB>unit" (angles in
  // degrees also in degrees, minutes and seconds), numbers with the system's decimal
  // separator; the message when there is no station.
  QString ResultsText() const;
  // The eight texts of a figure (XA … beta, the angles in grads) into the fields, as if
  // typed, in grads: one step.
  void TakeFigure(const std::array<QString, 8> &texts);
  void FocusFirstField();

private:
  QLayout *MakeResults();
  void UnitChanged();
  // A field's text typed: into the job; a block of cells pasted into it is spread over the
  // fields from it on.
  void Edited(std::size_t field);
  // A block pasted into `field`: its cells, row by row, into the fields from it on, as one
  // step; no field takes a line end. Lines that hold more cells than fit are refused, and
  // the message says why.
  void Spread(std::size_t field, const QString &block);
  // The job's three-point texts, unit and σ into the fields, as typed, and the station
  // computed again when they changed.
  void ShowJob();
  // The result made from the job, and shown.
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

  FieldJobModel &job_;
  std::vector<InputField> fields_;
  // Whether each field was typed into (or filled) since the job was made or opened: a
  // field emptied by the user is marked, and a fresh page is not all in red.
  std::vector<bool> touched_;
  QComboBox *unit_ = nullptr;
  // The labels of the station's values, one for each of ThreePointLines().
  std::vector<QLabel *> results_;
  QLabel *strength_ = nullptr;
  QLabel *message_ = nullptr;
  FieldPlan *plan_ = nullptr;
  // What the result was last made from: the free station's edits leave it as it is.
  struct ThreePointData {
    std::vector<std::string> texts; // the eight texts and σ, as typed
    compute::AngleUnit unit;
    bool operator==(const ThreePointData &) const = default;
  };
  std::optional<ThreePointData> computedFrom_;
  ThreePointResult result_;
  bool spreading_ = false; // while a pasted row is spread over the fields
};

} // namespace window
