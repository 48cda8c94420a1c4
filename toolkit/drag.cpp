// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/drag.h"

#include "toolkit/form.h"

#include <QGuiApplication>

namespace toolkit {

void DragSession::Begin(QWidget *source, Qt::CursorShape accepted, QPoint global) {
  if (source_)
    End(false);
  source_ = source;
  acceptedCursor_ = accepted;
  overForm_ = accepted_ = false;
  QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
  source->grabKeyboard();
  Move(global);
}

void DragSession::ShowCursor(bool accepted) {
  QGuiApplication::changeOverrideCursor(accepted ? acceptedCursor_ : Qt::ForbiddenCursor);
}

void DragSession::Move(QPoint global) {
  if (!source_)
    return;
  const QPoint p = form_.mapFromGlobal(global);
  if (!form_.ClientRect().contains(p)) {
    // Outside the window nothing takes the drop.
    if (overForm_) {
      bool ignored = false;
      form_.OnDragOver.Fire(source_, lastFormPosition_.x(), lastFormPosition_.y(), ignored);
    }
    overForm_ = accepted_ = false;
    ShowCursor(false);
    return;
  }
  if (form_.ControlAt(p) == nullptr) {
    lastFormPosition_ = p;
    overForm_ = true;
    bool accept = false;
    form_.OnDragOver.Fire(source_, p.x(), p.y(), accept);
    accepted_ = accept;
    ShowCursor(accept);
    return;
  }
  // A control refuses. Leaving the form tells it once more, at the last place over it.
  if (overForm_) {
    bool ignored = false;
    form_.OnDragOver.Fire(source_, lastFormPosition_.x(), lastFormPosition_.y(), ignored);
  }
  overForm_ = accepted_ = false;
  ShowCursor(false);
}

void DragSession::End(bool drop) {
  if (!source_)
    return;
  QWidget *source = source_;
  const bool dropOnForm = drop && overForm_ && accepted_;
  source_ = nullptr;
  source->releaseKeyboard();
  QGuiApplication::restoreOverrideCursor();
  if (!dropOnForm)
    return;
  const QPoint p = lastFormPosition_;
  bool accept = false;
  form_.OnDragOver.Fire(source, p.x(), p.y(), accept);
  form_.OnDragDrop.Fire(source, p.x(), p.y());
}

} // namespace toolkit
