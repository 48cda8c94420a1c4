// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/action.h"

#include "toolkit/delivery.h"

#include <QWidget>

namespace toolkit {

namespace {

QAction *MakeAction(QWidget *owner, const char *name, const QString &text) {
  auto *action = new QAction(text, owner);
  action->setObjectName(name);
  return action;
}

} // namespace

QAction *MakeCommand(QWidget *owner, const char *name, const QString &text,
                     std::function<void()> handler, const QKeySequence &shortcut) {
  QAction *action = MakeAction(owner, name, text);
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut works only where the action is added to a shown widget.
    owner->addAction(action);
  }
  QObject::connect(action, &QAction::triggered, owner,
                   [handler = std::move(handler)] { Deliver(handler); });
  return action;
}

QAction *MakeToggle(QWidget *owner, const char *name, const QString &text,
                    std::function<void(bool)> handler) {
  QAction *action = MakeAction(owner, name, text);
  action->setCheckable(true);
  QObject::connect(action, &QAction::toggled, owner,
                   [handler = std::move(handler)](bool on) { Deliver([&] { handler(on); }); });
  return action;
}

} // namespace toolkit
