// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label.h"

#include <QEvent>

namespace toolkit {

TLabel::TLabel(QWidget *parent, const QString &caption) : TControl<QLabel>(caption, parent) {
  setAutoFillBackground(true);
  setTextFormat(Qt::PlainText);
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
  adjustSize();
}

void TLabel::SetCaption(const QString &caption) {
  if (caption == text())
    return;
  setText(caption);
  adjustSize();
  UpdateAccessibleName();
}

void TLabel::SetAccessiblePrefix(const QString &prefix) {
  accessiblePrefix_ = prefix;
  UpdateAccessibleName();
}

void TLabel::UpdateAccessibleName() {
  if (!accessiblePrefix_.isEmpty())
    setAccessibleName(accessiblePrefix_ + " " + text());
}

void TLabel::changeEvent(QEvent *e) {
  TControl<QLabel>::changeEvent(e);
  if (e->type() == QEvent::FontChange)
    adjustSize();
}

} // namespace toolkit
