// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Datos de campo": a real station from typed coordinates in metres and angles to any
// precision, computed exactly at every keystroke, with the field's conventions (X east,
// Y north, azimuths clockwise from north). A non-modal dialog beside the window.

#include "compute/field_resection.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace window {

class FieldDataDialog : public QDialog {
  Q_OBJECT

public:
  explicit FieldDataDialog(QWidget *parent);

  // The results as lines "name<TAB>value", numbers with the system's decimal separator;
  // the message when there is no station.
  QString ResultsText() const;
  void CopyResults() const;

private:
  void Recompute();
  void ShowSolution(const compute::FieldSolution &solution, compute::AngleUnit unit);
  void ShowMessage(const QString &message);

  // A typed value: its name in messages, its caption and its box.
  struct InputField {
    const char *name;
    const char *caption;
    bool coordinate; // else an angle
    QLineEdit *edit = nullptr;
  };
  // A value of the station: its name, how it reads from the station, its unit (metres or
  // the angles' unit) and where it shows.
  struct ResultLine {
    const char *name;
    long double (*value)(const compute::FieldStation &);
    bool angle; // else metres
    QLabel *label = nullptr;
  };

  std::vector<InputField> fields_;
  QComboBox *unit_ = nullptr;
  std::vector<ResultLine> results_;
  QLabel *strength_ = nullptr;
  QLabel *message_ = nullptr;
  std::optional<compute::FieldStation> station_; // none while the data give none
};

// Shows the window's field-data dialog, made when first asked for and brought to the
// front when asked for again.
void ShowFieldData(QWidget &window);

// A number as the dialog takes it: "." or "," as decimal separator, a leading sign,
// spaces around; none for anything else.
std::optional<long double> ParseFieldNumber(const QString &text);

} // namespace window
