// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work done in steps in the user interface's thread, with Qt's progress dialog: shown
// once the work has lasted half a second, it repaints the program between steps and its
// "Cancelar" stops the work at the next step. Work that is cancelled must leave everything
// as it found it; the caller makes its change only once the last step is done.

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace window {

class ProgressSteps {
public:
  // `what` says what is being done ("Leyendo la lista…"), over `parent`'s window.
  ProgressSteps(QWidget *parent, const QString &what);
  ~ProgressSteps();
  ProgressSteps(const ProgressSteps &) = delete;
  ProgressSteps &operator=(const ProgressSteps &) = delete;

  // `done` steps of `of` are done: false once the user has cancelled.
  bool Done(qint64 done, qint64 of);
  bool Cancelled() const;

  // How long work goes before the dialog shows: half a second; tests show it at once.
  static void SetShownAfter(int milliseconds);

private:
  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer started_, sinceEvents_;
};

} // namespace window
