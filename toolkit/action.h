// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command of the window as a QAction whose handler runs through the one delivery
// point, like every event handler: an error in it is reported, never seen by Qt.

#include <QAction>
#include <QKeySequence>

#include <functional>

namespace toolkit {

// A command named `name` (its objectName), with its text and, when given, a shortcut
// that the menus show beside it and that works anywhere in `owner`'s window.
QAction *MakeCommand(QWidget *owner, const char *name, const QString &text,
                     std::function<void()> handler, const QKeySequence &shortcut = {});

// A checkable item, off at start, whose handler gets the new state.
QAction *MakeToggle(QWidget *owner, const char *name, const QString &text,
                    std::function<void(bool)> handler);

} // namespace toolkit
