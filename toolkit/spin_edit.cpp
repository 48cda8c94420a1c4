// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/spin_edit.h"

#include "toolkit/number_locale.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <limits>

namespace toolkit {

TSpinEdit::TSpinEdit(QWidget *parent, int minValue, int maxValue, int value)
    : TControl<QAbstractSpinBox>(parent), minValue_(minValue), maxValue_(maxValue) {
  lineEdit()->setText(QString::number(value));
  lineEdit()->installEventFilter(this);
  // A wheel turned over the box scrolls what lies beneath: it does not take the focus.
  setFocusPolicy(Qt::StrongFocus);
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

void TSpinEdit::stepBy(int steps) {
  long long next = static_cast<long long>(Value()) + steps;
  if (minValue_ != 0 || maxValue_ != 0)
    next = std::clamp<long long>(next, minValue_, maxValue_);
  next =
      std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  SetText(QString::number(next));
  lineEdit()->selectAll();
}

// Any text is the user's to keep.
QValidator::State TSpinEdit::validate(QString &, int &) const { return QValidator::Acceptable; }
void TSpinEdit::fixup(QString &) const {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

bool TSpinEdit::Typeable(const QKeyEvent *e) {
  const QString text = e->text();
  if (text.isEmpty() || !text.at(0).isPrint())
    return true; // editing and moving keys
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
    return true; // shortcuts: paste, undo, select all
  const QString separator = NumberLocale().decimalPoint();
  for (const QChar c : text)
    if (!c.isDigit() && c != '+' && c != '-' && QString(c) != separator)
      return false;
  return true;
}

void TSpinEdit::keyPressEvent(QKeyEvent *e) {
  if (!Typeable(e)) {
    e->accept(); // swallowed, as the box refuses the key
    return;
  }
  if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
    e->ignore(); // no step of 10: the key goes on to the window
    return;
  }
  TControl<QAbstractSpinBox>::keyPressEvent(e);
}

void TSpinEdit::wheelEvent(QWheelEvent *e) { e->ignore(); }

bool TSpinEdit::eventFilter(QObject *watched, QEvent *e) {
  // Keys sent to the edit itself meet the same rule.
  if (watched == lineEdit() && e->type() == QEvent::KeyPress &&
      !Typeable(static_cast<QKeyEvent *>(e)))
    return true;
  return TControl<QAbstractSpinBox>::eventFilter(watched, e);
}

} // namespace toolkit
