// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/spin_edit.h"

#include <QLineEdit>

#include <charconv>
#include <limits>

namespace toolkit {

TSpinEdit::TSpinEdit(QWidget *parent, int minValue, int maxValue, int value)
    : TControl<QSpinBox>(parent) {
  if (minValue == 0 && maxValue == 0)
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  else
    setRange(minValue, maxValue);
  setValue(value);
  // QSpinBox's own textChanged skips texts that are not yet a number; the line edit
  // reports them all.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { OnChange.Fire(); });
}

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString &text) {
  if (text != lineEdit()->text())
    lineEdit()->setText(text);
}

int TSpinEdit::Value() const {
  const QByteArray text = lineEdit()->text().trimmed().toLatin1();
  const char *first = text.constData();
  const char *last = first + text.size();
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
    ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last)
    return 0;
  return value;
}

} // namespace toolkit
