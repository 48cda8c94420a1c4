// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memo.h"

namespace toolkit {

TMemo::TMemo(QWidget *parent) : TControl<QPlainTextEdit>(parent) { setTabChangesFocus(true); }

TRichEdit::TRichEdit(QWidget *parent, const QString &text) : TControl<QTextEdit>(parent) {
  setAcceptRichText(false);
  setPlainText(text);
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

} // namespace toolkit
