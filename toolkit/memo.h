// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Multi-line text views: a plain memo and a scrolling text view. Tab moves the focus on.

#include "toolkit/control.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace toolkit {

class TMemo : public TControl<QPlainTextEdit> {
public:
  explicit TMemo(QWidget *parent);
};

class TRichEdit : public TControl<QTextEdit> {
public:
  TRichEdit(QWidget *parent, const QString &text);
};

} // namespace toolkit
