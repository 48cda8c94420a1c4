// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/field_edit_menu.h"

#include "fieldjob/field_job_model.h"
#include "toolkit/action.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace window {
namespace {

bool IsUndoOrRedo(const QKeyEvent &key) {
  const QKeyCombination combination = key.keyCombination();
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         combination == (Qt::CTRL | Qt::Key_Z) ||
         combination == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) || combination == (Qt::CTRL | Qt::Key_Y);
}

// Keeps the undo keys from the line edits of one dialog, the cells' editors made later
// among them: the dialog's shortcuts take them. With nothing to undo the key does nothing,
// as the menu's item, which is disabled then.
class UndoKeys : public QObject {
public:
  explicit UndoKeys(QDialog &dialog) : QObject(&dialog), dialog_(dialog) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return false;
    const auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || edit->window() != &dialog_ || !IsUndoOrRedo(*static_cast<QKeyEvent *>(event)))
      return false;
    // Not taken as the line edit's own: the shortcut goes on to the dialog's action.
    event->ignore();
    return true;
  }

private:
  QDialog &dialog_;
};

// The stack's text for the next step, after `verb`.
QString Named(const QString &verb, const QString &step) {
  return step.isEmpty() ? verb : verb + ' ' + step;
}

} // namespace

void AddEditMenu(QMenuBar &bar, QDialog &dialog, FieldJobModel &job) {
  QUndoStack &steps = job.UndoStack();
  QMenu *edit = bar.addMenu("&Editar");
  edit->setObjectName("FieldEditMenu");
  QAction *undo = toolkit::MakeCommand(
      &dialog, "FieldUndo", "&Deshacer", [&steps] { steps.undo(); },
      QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction *redo = toolkit::MakeCommand(
      &dialog, "FieldRedo", "&Rehacer", [&steps] { steps.redo(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  auto follow = [&steps, undo, redo] {
    undo->setText(Named("&Deshacer", steps.undoText()));
    undo->setEnabled(steps.canUndo());
    redo->setText(Named("&Rehacer", steps.redoText()));
    redo->setEnabled(steps.canRedo());
  };
  follow();
  for (auto changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    QObject::connect(&steps, changed, undo, follow);
  for (auto changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    QObject::connect(&steps, changed, undo, follow);
  edit->addActions({undo, redo});

  new UndoKeys(dialog);
  for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
    QObject::connect(field, &QLineEdit::editingFinished, &job, &FieldJobModel::EndTyping);
  for (QTableView *table : dialog.findChildren<QTableView *>())
    QObject::connect(table->itemDelegate(), &QAbstractItemDelegate::closeEditor, &job,
                     &FieldJobModel::EndTyping);
}

} // namespace window
