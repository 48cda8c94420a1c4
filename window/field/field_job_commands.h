// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field job's commands in the field-data dialog: New (Ctrl+N), Open (Ctrl+O), Save
// (Ctrl+S) and Save as (Ctrl+Shift+S). Whenever a job with unsaved changes would be lost
// (another opened, a new one, the program's window closed) the user is asked first:
// Guardar, Descartar or Cancelar. Closing the dialog alone loses nothing and asks nothing.

#include "fieldjob/field_job.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace window {

class FieldJobModel;

class FieldJobCommands : public QObject {
  Q_OBJECT

public:
  // The commands act in `dialog` on `job`; closing `window` asks about unsaved changes.
  // `page` says which page a new job starts on: the one shown.
  FieldJobCommands(QWidget &dialog, FieldJobModel &job, QWidget &window,
                   std::function<fieldjob::FieldPage()> page);

  // The window's figure: `take` gives it as a job keeps it, taken at every save; `show`
  // puts a job's own figure in the window when the job is opened.
  void LinkWindowFigure(std::function<fieldjob::FieldFigure()> take,
                        std::function<void(const fieldjob::FieldFigure &)> show);

  // Adds New, Open, Save and Save as to `menu`.
  void AddTo(QMenu &menu) const;

  void New();
  void Open();
  // False when the job was not saved: cancelled, or a fault that was reported.
  bool Save();
  bool SaveAs();

  // True when the job may be dropped: it has no unsaved changes, or the user saved them
  // or chose to discard them. `before` ends the question "¿Guardar los cambios antes
  // de …?".
  bool MayDrop(const QString &before);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The window the question and the file dialog belong to: the dialog while it is shown.
  QWidget *Parent() const;

  QWidget &dialog_;
  FieldJobModel &job_;
  QWidget &window_;
  std::function<fieldjob::FieldPage()> page_;
  std::function<fieldjob::FieldFigure()> takeFigure_;
  std::function<void(const fieldjob::FieldFigure &)> showFigure_;
  QAction *new_ = nullptr;
  QAction *open_ = nullptr;
  QAction *save_ = nullptr;
  QAction *saveAs_ = nullptr;
};

} // namespace window
