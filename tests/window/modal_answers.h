// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the modal windows a command opens, one after the other, as a user would: a file
// dialog gets a name typed and Return, a question gets one of its buttons clicked. Each
// answer is given to the next modal window that comes up; what is left unanswered is
// closed when the answers go, so that no test leaves a box open.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

class ModalAnswers {
public:
  // An answer gets the modal window; it says whether it was the one expected.
  using Answer = std::function<bool(QWidget *)>;

  explicit ModalAnswers(std::deque<Answer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      // Answered once shown and active, as a user answers what is in front of them.
      if (!modal || modal == last_ || answers_.empty() || !modal->isActiveWindow())
        return;
      last_ = modal;
      Answer answer = std::move(answers_.front());
      answers_.pop_front();
      if (!answer(modal)) {
        qWarning("unexpected modal window %s: %s", modal->metaObject()->className(),
                 qPrintable(modal->windowTitle()));
        ++wrong;
        modal->close();
      }
    });
    timer_.start();
  }
  ~ModalAnswers() {
    timer_.stop();
    for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
      QApplication::activeModalWidget()->close();
      QApplication::processEvents();
    }
  }

  // Every answer was given, each to the window it expected, and none is left open.
  bool AllGiven() {
    return QTest::qWaitFor(
               [this] { return answers_.empty() && !QApplication::activeModalWidget(); }) &&
           wrong == 0;
  }

  // A file dialog: the name typed over what its box holds, then Return.
  static Answer FileName(const QString &name) {
    return [name](QWidget *modal) {
      auto *dialog = qobject_cast<QFileDialog *>(modal);
      auto *edit = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
      if (!edit)
        return false;
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, name);
      QTest::keyClick(edit, Qt::Key_Return);
      return true;
    };
  }
  // A file dialog cancelled with Escape.
  static Answer CancelFile() {
    return [](QWidget *modal) {
      if (!qobject_cast<QFileDialog *>(modal))
        return false;
      QTest::keyClick(modal, Qt::Key_Escape);
      return true;
    };
  }
  // A message box: the button with this text clicked; its text and informative text are
  // kept in `seen`.
  static Answer Click(const QString &button, QString *seen = nullptr) {
    return [button, seen](QWidget *modal) {
      auto *box = qobject_cast<QMessageBox *>(modal);
      if (!box)
        return false;
      if (seen)
        *seen = box->text() + "\n" + box->informativeText();
      for (QAbstractButton *b : box->buttons())
        if (b->text().remove('&') == button) {
          b->click();
          return true;
        }
      return false;
    };
  }

  // A progress dialog: its "Cancelar" clicked with the mouse; whether it took is kept in
  // `cancelled`.
  static Answer CancelProgress(bool *cancelled) {
    return [cancelled](QWidget *modal) {
      auto *progress = qobject_cast<QProgressDialog *>(modal);
      if (!progress)
        return false;
      QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
      *cancelled = progress->wasCanceled();
      return true;
    };
  }

  int wrong = 0;

private:
  std::deque<Answer> answers_;
  QPointer<QWidget> last_; // the window last answered, while it lasts
  QTimer timer_;
};
