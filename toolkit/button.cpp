// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/button.h"

namespace toolkit {

TBitBtn::TBitBtn(QWidget *parent, const QString &caption) : TControl<QPushButton>(caption, parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { OnClick.Fire(); });
}

} // namespace toolkit
