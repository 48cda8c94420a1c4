// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface's context menu: a right click on the bare surface offers what the
// window shows beyond its stored layout. Every item is off or closed at start and is
// remembered only while the program runs.

#include "window/form1.h"

#include <QContextMenuEvent>

void TForm1::CreateSurfaceMenu() {
  surfaceMenu_ = new QMenu(this);
  surfaceMenu_->setObjectName("SurfaceMenu");
  auto addCheckable = [this](const char *name, const QString &text) {
    QAction *action = surfaceMenu_->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    // Shown or hidden at once: the figure is drawn anew.
    connect(action, &QAction::toggled, this, [this] { Deliver([this] { ALFAChange(); }); });
    return action;
  };
  dangerCircle_ = addCheckable("DangerCircle", "Mostrar círculo peligroso");
  construction_ = addCheckable("Construction", "Mostrar construcción (arcos capaces)");
  surfaceMenu_->addSeparator();
  QAction *field = surfaceMenu_->addAction("Datos de campo…");
  field->setObjectName("FieldData");
  connect(field, &QAction::triggered, this, [this] { ShowFieldData(); });
  QAction *copy = surfaceMenu_->addAction("Copiar resultados");
  copy->setObjectName("CopyResults");
  connect(copy, &QAction::triggered, this, [this] { CopyResults(); });
  QAction *save = surfaceMenu_->addAction("Guardar figura…");
  save->setObjectName("SaveFigure");
  connect(save, &QAction::triggered, this, [this] { SaveFigureAs(); });
}

void TForm1::contextMenuEvent(QContextMenuEvent *e) {
  // Only the window's own drawing surface offers it: not a control (whose own menu or
  // nothing comes instead), and not the right button that ends a drag.
  if (DragSource() || (e->reason() == QContextMenuEvent::Mouse && ControlAt(e->pos()))) {
    e->ignore();
    return;
  }
  surfaceMenu_->popup(e->globalPos());
}
