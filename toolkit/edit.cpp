// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit.h"

namespace toolkit {

TEdit::TEdit(QWidget *parent, const QString &text) : TControl<QLineEdit>(text, parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { OnChange.Fire(); });
}

void TEdit::SetText(const QString &text) {
  if (text == this->text())
    return;
  setText(text);
}

} // namespace toolkit
