// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button with a caption.

#include "toolkit/control.h"

#include <QPushButton>

namespace toolkit {

class TBitBtn : public TControl<QPushButton> {
public:
  TBitBtn(QWidget *parent, const QString &caption);
  Event<> OnClick;
};

} // namespace toolkit
