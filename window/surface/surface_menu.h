// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface's context menu: a right click on the bare surface, or the Menu key
// or Shift+F10 where the focus is on no control with a menu of its own, offers what the
// window shows beyond its stored layout. From the keyboard it opens beside a focused point,
// else at the pointer when the pointer is over the surface, else at the window's centre. Every item
// is off or closed at start and is remembered only while the program runs.

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QKeySequence;
class QMenu;
class TForm1;

namespace window {

class SurfaceDrawing;

class SurfaceMenu : public QObject {
  Q_OBJECT

public:
  explicit SurfaceMenu(TForm1 &form);

  QMenu *Menu() const { return menu_; }

  // A drawing over the surface with its checkable item: shown or hidden at once, the
  // figure drawn anew.
  QAction *AddDrawing(const char *name, const QString &text,
                      std::unique_ptr<SurfaceDrawing> drawing);
  // A submenu of exclusive choices, the first checked at start; `chosen` gets the index
  // of the choice the user takes. Each choice is a checkable item named `name` and its
  // index ("CheckPoints0", …).
  QMenu *AddChoice(const char *name, const QString &text, const QStringList &choices,
                   std::function<void(int)> chosen);
  // A command, with its shortcut shown beside it.
  QAction *AddCommand(const char *name, const QString &text, std::function<void()> handler,
                      const QKeySequence &shortcut);
  void AddSeparator();

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  // Where a menu asked for from the keyboard opens, in global coordinates.
  QPoint KeyboardMenuPlace() const;

  TForm1 &form_;
  QMenu *menu_;
};

} // namespace window
