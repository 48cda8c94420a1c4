// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/progress_steps.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace window {
namespace {

// The dialog's bar counts in thousandths, whatever the steps: a step of a million rows
// repaints it no more often than one of ten.
constexpr int kScale = 1000;
// How often the program answers while the bar does not move.
constexpr qint64 kEventsEveryMs = 30;

int &ShownAfter() {
  static int milliseconds = 500;
  return milliseconds;
}

} // namespace

void ProgressSteps::SetShownAfter(int milliseconds) { ShownAfter() = milliseconds; }

ProgressSteps::ProgressSteps(QWidget *parent, const QString &what)
    : dialog_(std::make_unique<QProgressDialog>(what, "Cancelar", 0, kScale, parent)) {
  dialog_->setObjectName("ProgressSteps");
  dialog_->setWindowTitle("Datos de campo");
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(ShownAfter());
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setValue(0);
  started_.start();
  sinceEvents_.start();
}

ProgressSteps::~ProgressSteps() = default;

bool ProgressSteps::Done(qint64 done, qint64 of) {
  of = std::max<qint64>(of, 1);
  // Short of the end: the dialog stays until the work is over.
  const int value =
      std::min(static_cast<int>(std::clamp<qint64>(done, 0, of) * kScale / of), kScale - 1);
  if (value != dialog_->value() && value > 0)
    dialog_->setValue(value);
  // Shown when due even while the bar stands still (a step that takes long).
  if (!dialog_->isVisible() && started_.elapsed() >= ShownAfter()) {
    // Painted at once, so that a long first step shows it, with its "Cancelar".
    dialog_->show();
    QCoreApplication::processEvents();
    sinceEvents_.start();
  }
  // Once shown, the program answers between steps, a click on "Cancelar" too.
  if (dialog_->isVisible() && sinceEvents_.elapsed() >= kEventsEveryMs) {
    QCoreApplication::processEvents();
    sinceEvents_.start();
  }
  return !dialog_->wasCanceled();
}

bool ProgressSteps::Cancelled() const { return dialog_->wasCanceled(); }

} // namespace window
