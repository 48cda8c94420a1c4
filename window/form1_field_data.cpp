// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Datos de campo…": the field-data dialog, made when first asked for and brought to the
// front when asked for again.

#include "window/field_data_dialog.h"
#include "window/form1.h"

void TForm1::ShowFieldData() {
  if (!fieldData_)
    fieldData_ = new window::FieldDataDialog(this);
  fieldData_->show();
  fieldData_->raise();
  fieldData_->activateWindow();
}
