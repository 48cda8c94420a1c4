// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit box with up and down arrows whose text is the user's: no validator refuses a
// paste and nothing puts the last good number back when the box loses the focus. Its
// value is its text read as a whole number, 0 when the text is not one. The keyboard
// types digits, signs and the decimal separator (and edits); a paste is taken as it is.
// The arrows and the Up and Down keys step by 1 from the value the text reads as now;
// nothing else steps it: the wheel over it goes on to the control beneath (the window,
// which scrolls) and takes no focus, and Page Up and Page Down go on as well.
// OnChange fires at every change of the text, intermediate texts included. With both
// bounds 0 it has none.

#include "toolkit/control.h"

#include <QAbstractSpinBox>

namespace toolkit {

class TSpinEdit : public TControl<QAbstractSpinBox> {
public:
  TSpinEdit(QWidget *parent, int minValue, int maxValue, int value);
  int Value() const;
  QString Text() const;
  void SetText(const QString &text);

  void stepBy(int steps) override;
  QValidator::State validate(QString &input, int &pos) const override;
  void fixup(QString &input) const override;

  Event<> OnChange;

protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  // Whether the keyboard may type this key into the box.
  static bool Typeable(const QKeyEvent *e);

  int minValue_, maxValue_;
};

} // namespace toolkit
