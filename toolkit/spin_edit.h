// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit box with up and down arrows. Its value is its text read as a whole number, 0
// when the text is not one. OnChange fires at every change of the text, intermediate
// texts such as an empty box or a lone "-" included. With both bounds 0 it has none.

#include "toolkit/control.h"

#include <QSpinBox>

namespace toolkit {

class TSpinEdit : public TControl<QSpinBox> {
public:
  TSpinEdit(QWidget *parent, int minValue, int maxValue, int value);
  int Value() const;
  QString Text() const;
  void SetText(const QString &text);

  Event<> OnChange;
};

} // namespace toolkit
