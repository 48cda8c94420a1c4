// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/surface_menu.h"

#include "toolkit/action.h"
#include "window/form/form1.h"
#include "window/form/surface_drawing.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QSignalBlocker>

namespace window {

SurfaceMenu::SurfaceMenu(TForm1 &form) : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  menu_->setObjectName("SurfaceMenu");
  // The Menu key and Shift+F10 (one key to the form) reach it here from a control with no
  // menu of its own.
  form.installEventFilter(this);
}

QPoint SurfaceMenu::KeyboardMenuPlace() const {
  // At a focused point of the figure, beside it.
  const QWidget *focus = QApplication::focusWidget();
  if (focus && form_.MovesByKeyboard(focus))
    return focus->mapToGlobal(QPoint(focus->width(), focus->height()));
  // At the pointer when it is over the drawing surface (on the bare surface or a marker,
  // a tag or a picture on it), else at the centre of the window's client area.
  const QPoint pointer = form_.mapFromGlobal(QCursor::pos());
  const QWidget *under = form_.ClientRect().contains(pointer) ? form_.ControlAt(pointer) : nullptr;
  const bool overSurface =
      form_.ClientRect().contains(pointer) &&
      (!under || !(under == form_.Panel1 || under == form_.Panel2 || under == form_.Memo1 ||
                   under == form_.RichEdit1 || under == form_.HorzScrollBar() ||
                   under == form_.VertScrollBar()));
  return overSurface ? QCursor::pos() : form_.mapToGlobal(form_.ClientRect().center());
}

QAction *SurfaceMenu::AddDrawing(const char *name, const QString &text,
                                 std::unique_ptr<SurfaceDrawing> drawing) {
  SurfaceDrawing *shown = drawing.get();
  form_.AddDrawing(std::move(drawing));
  QAction *action = toolkit::MakeToggle(&form_, name, text, [this, shown](bool on) {
    shown->SetShown(on);
    form_.RedrawDrawings();
  });
  menu_->addAction(action);
  return action;
}

QMenu *SurfaceMenu::AddChoice(const char *name, const QString &text, const QStringList &choices,
                              std::function<void(int)> chosen) {
  QMenu *submenu = menu_->addMenu(text);
  submenu->setObjectName(name);
  submenu->menuAction()->setObjectName(name);
  auto *group = new QActionGroup(submenu);
  group->setExclusive(true);
  for (int i = 0; i < choices.size(); ++i) {
    const QString itemName = QString(name) + QString::number(i);
    QAction *action =
        toolkit::MakeToggle(&form_, qPrintable(itemName), choices[i], [chosen, i](bool on) {
          if (on)
            chosen(i);
        });
    {
      // The start as it is: nothing drawn anew.
      const QSignalBlocker quiet(action);
      action->setChecked(i == 0);
    }
    group->addAction(action);
    submenu->addAction(action);
  }
  return submenu;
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
  menu_->popup(menuEvent->reason() == QContextMenuEvent::Mouse ? menuEvent->globalPos()
                                                               : KeyboardMenuPlace());
  return true;
}

} // namespace window
