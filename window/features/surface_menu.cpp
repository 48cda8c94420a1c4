// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/surface_menu.h"

#include "toolkit/action.h"
#include "window/form/form1.h"
#include "window/form/surface_drawing.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace window {

SurfaceMenu::SurfaceMenu(TForm1 &form) : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  menu_->setObjectName("SurfaceMenu");
  form.installEventFilter(this);
}

QAction *SurfaceMenu::AddDrawing(const char *name, const QString &text,
                                 std::unique_ptr<SurfaceDrawing> drawing) {
  SurfaceDrawing *shown = drawing.get();
  form_.AddDrawing(std::move(drawing));
  QAction *action = toolkit::MakeToggle(&form_, name, text, [this, shown](bool on) {
    shown->SetShown(on);
    form_.ALFAChange();
  });
  menu_->addAction(action);
  return action;
}

QAction *SurfaceMenu::AddCommand(const char *name, const QString &text,
                                 std::function<void()> handler, const QKeySequence &shortcut) {
  QAction *action = toolkit::MakeCommand(&form_, name, text, std::move(handler), shortcut);
  menu_->addAction(action);
  return action;
}

void SurfaceMenu::AddSeparator() { menu_->addSeparator(); }

bool SurfaceMenu::eventFilter(QObject *watched, QEvent *e) {
  if (watched != &form_ || e->type() != QEvent::ContextMenu)
    return false;
  auto *menuEvent = static_cast<QContextMenuEvent *>(e);
  // Only the window's own drawing surface offers it: not a control (whose own menu or
  // nothing comes instead), and not the right button that ends a drag.
  if (form_.DragSource() ||
      (menuEvent->reason() == QContextMenuEvent::Mouse && form_.ControlAt(menuEvent->pos()))) {
    menuEvent->ignore();
    return true;
  }
  menu_->popup(menuEvent->globalPos());
  return true;
}

} // namespace window
