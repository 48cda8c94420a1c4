// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/delivery.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {

namespace {

void ShowErrorBox(const std::string &message) {
  QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                        QString::fromStdString(message) + ".");
}

ErrorReporter &CurrentReporter() {
  static ErrorReporter reporter = ShowErrorBox;
  return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  ErrorReporter previous = std::move(CurrentReporter());
  CurrentReporter() = reporter ? std::move(reporter) : ErrorReporter(ShowErrorBox);
  return previous;
}

void ReportError(const std::string &message) {
  // A copy, so that a reporter may replace itself while it runs.
  const ErrorReporter reporter = CurrentReporter();
  reporter(message);
}

} // namespace toolkit
