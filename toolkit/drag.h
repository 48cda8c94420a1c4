// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic drag of a control about its form. At every pointer move the control
// under the pointer is found (the topmost child of the form there, or the form itself):
// the form's drag-over handler gets the move when the form is under the pointer, and
// once more, at the last position over the form, when the pointer passes from the form
// onto a control; any control refuses. Releasing the left button where the last move
// found the form gives one more drag-over and the drop; anywhere else, no drop. The
// right button and Escape end the drag with no drop.

#include <QPoint>
#include <QWidget>

namespace toolkit {

class TForm;

class DragSession {
public:
  explicit DragSession(TForm &form) : form_(form) {}

  void Begin(QWidget *source, Qt::CursorShape accepted, QPoint global);
  QWidget *Source() const { return source_; }
  void Move(QPoint global);
  void End(bool drop);

private:
  void ShowCursor(bool accepted);

  TForm &form_;
  QWidget *source_ = nullptr;
  Qt::CursorShape acceptedCursor_ = Qt::DragMoveCursor;
  bool overForm_ = false; // the last move found the form
  bool accepted_ = false; // and the form accepted there
  QPoint lastFormPosition_;
};

} // namespace toolkit
