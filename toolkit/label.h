// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text sized to fit it, opaque in its parent's colour.

#include "toolkit/control.h"

#include <QLabel>

namespace toolkit {

class TLabel : public TControl<QLabel> {
public:
  TLabel(QWidget *parent, const QString &caption);
  QString Caption() const { return text(); }
  void SetCaption(const QString &caption);
  // For a screen reader: the label is read as this prefix and its current text
  // ("AB 258.50"), so a value is heard with the caption beside it.
  void SetAccessiblePrefix(const QString &prefix);

protected:
  void changeEvent(QEvent *e) override;

private:
  void UpdateAccessibleName();
  QString accessiblePrefix_;
};

} // namespace toolkit
