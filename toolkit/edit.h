// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line edit box. Setting the text it already holds raises no change event;
// any other change of its text, by the user or by the program, raises OnChange at once.

#include "toolkit/control.h"

#include <QLineEdit>

namespace toolkit {

class TEdit : public TControl<QLineEdit> {
public:
  TEdit(QWidget *parent, const QString &text);
  QString Text() const { return text(); }
  void SetText(const QString &text);

  Event<> OnChange;
};

} // namespace toolkit
