// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Datos de campo": a real station from typed coordinates in metres and angles to any
// precision, computed exactly at every keystroke, with the field's conventions (X east,
// Y north, azimuths clockwise from north). A non-modal dialog beside the window.

#include "compute/field_resection.h"

#include <QDialog>

#include <array>
#include <optional>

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

  // XA, YA, XB, YB, XC, YC, alfa, beta.
  std::array<QLineEdit *, 8> fields_{};
  QComboBox *unit_ = nullptr;
  // XP, YP, distances to A, B, C, azimuths to A, B, C.
  std::array<QLabel *, 8> values_{};
  QLabel *strength_ = nullptr;
  QLabel *message_ = nullptr;
  std::optional<compute::FieldStation> station_; // none while the data give none
};

// A number as the dialog takes it: "." or "," as decimal separator, a leading sign,
// spaces around; none for anything else.
std::optional<long double> ParseFieldNumber(const QString &text);

} // namespace window
