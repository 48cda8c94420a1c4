// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh window for one test, with its features, shown offscreen, with the error reporter replaced
// by one that records messages (no test may block on a modal box), and a pointer that sends real
// mouse events through the window, as a user's mouse would.

#include "compute/circle.h"
#include "toolkit/delivery.h"
#include "window/features/window_features.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/look/program_texts.h"
#include "window/surface/hint_block.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class WindowFixture {
public:
  WindowFixture() : form(std::make_unique<TForm1>()), features(window::InstallFeatures(*form)) {
    previous_ = toolkit::SetErrorReporter(
        [this](const std::string &message) { messages.push_back(message); });
    form->show();
    exposed = QTest::qWaitForWindowExposed(form.get());
  }
  ~WindowFixture() {
    form.reset();
    toolkit::SetErrorReporter(previous_);
  }

  // Pointer actions at points of the window's client area.
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(Window(), b, {}, p);
  }
  void Move(QPoint p) { QTest::mouseMove(Window(), p); }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(Window(), b, {}, p);
  }

  // The text of a label of the window, by name.
  QString Text(const char *name) const {
    const QLabel *label = form->findChild<QLabel *>(name);
    return label ? label->text() : QString("<no label %1>").arg(name);
  }

  QImage Grab() const { return form->grab().toImage(); }
  // The window as it shows now: the pixels its repaints have left.
  QImage Shown() const {
    return form->screen()
        ->grabWindow(form->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The window as it shows once every control and the surface have been painted again
  // whole: set beside Shown() before, it tells whether the repaints since left out an area
  // that changed.
  QImage ShownRepaintedWhole() const {
    form->update();
    for (QWidget *w : form->findChildren<QWidget *>())
      w->update();
    QApplication::processEvents();
    return Shown();
  }

  // Opens the drawing surface's menu with a right click on the bare surface and picks the
  // item with this name with the keyboard (Down to it, Return). False when it cannot.
  bool PickFromMenu(const char *name) {
    Press(QPoint(400, 300), Qt::RightButton);
    Release(QPoint(400, 300), Qt::RightButton);
    QMenu *menu = features->Menu();
    if (!menu->isVisible())
      return false;
    for (QAction *a : menu->actions()) {
      if (a->isSeparator())
        continue;
      QTest::keyClick(menu, Qt::Key_Down);
      if (a->objectName() == name)
        break;
    }
    if (!menu->activeAction() || menu->activeAction()->objectName() != name)
      return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return !menu->isVisible();
  }

  std::unique_ptr<TForm1> form;
  window::WindowFeatures *features; // owned by the form
  std::vector<std::string> messages;
  bool exposed = false;

private:
  QWindow *Window() const { return form->windowHandle(); }
  toolkit::ErrorReporter previous_;
};

// The program's look and language, as the program installs them. Call from each test
// class's initTestCase.
inline void InstallWindowLook() {
  window::InstallProgramTexts();
  window::InstallLayoutFonts();
}

// The number of pixels in a rectangle of a picture whose colour is exactly this one.
inline int CountPixels(const QImage &image, QRect area, QColor color) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == color)
        ++n;
  return n;
}

// The number of rows of a rectangle of a picture that hold a pixel of a colour: the
// height of a text's ink.
inline int InkRows(const QImage &image, QRect area, QColor color) {
  int rows = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    rows += CountPixels(image, QRect(area.left(), y, area.width(), 1), color) > 0;
  return rows;
}

// The azimuth of the sight from one point to another, grads in [0, 400), from +y toward
// +x: the routine's on the screen (y down), and a map's (y up) given map coordinates.
inline double Azimuth(QPointF from, QPointF to) {
  const double a = std::atan2(to.x() - from.x(), to.y() - from.y()) * 200 / M_PI;
  return a < 0 ? a + 400 : a;
}

// An angle as a track bar takes it: the nearest whole grad, in [0, 400).
inline int WholeGrads(double grads) {
  const long n = std::lround(grads) % 400;
  return int(n < 0 ? n + 400 : n);
}

// Of 720 points of a circle that lie in the picture, how many have the colour within a
// pixel.
inline int PixelsOnCircle(const QImage &image, const compute::Circle &c, QColor colour) {
  int n = 0;
  for (int i = 0; i < 720; ++i) {
    const double t = i * M_PI / 360;
    const QPoint p(int(std::lround(double(c.x + c.radius * std::cos(t)))),
                   int(std::lround(double(c.y + c.radius * std::sin(t)))));
    n += CountPixels(image, QRect(p - QPoint(1, 1), QSize(3, 3)), colour) > 0;
  }
  return n;
}

// The hint block beside the station, and its lines as given (empty when hidden).
inline window::HintBlockView *HintBlockOf(const TForm1 &form) {
  return form.findChild<window::HintBlockView *>("HintBlock");
}
inline QStringList HintLines(const TForm1 &form) {
  const window::HintBlockView *block = HintBlockOf(form);
  return block && block->isVisible() ? block->Lines() : QStringList();
}

// The contrast ratio of two colours, as the accessibility guidelines define it (1 to 21).
inline double ContrastRatio(const QColor &a, const QColor &b) {
  auto luminance = [](const QColor &c) {
    auto channel = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Drags a marker with the mouse from its corner to `to`, in `steps` moves; after each
// move `seen` looks at the window.
template <class Seen>
void Drag(WindowFixture &f, const QWidget *marker, QPoint to, int steps, Seen seen) {
  const QPoint from = marker->pos();
  f.Press(from + QPoint(2, 2));
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = from + (to - from) * i / steps;
    f.Move(p);
    QCOMPARE(marker->pos(), p);
    seen();
  }
  f.Release(to);
}

// The name a screen reader says for a control.
inline QString AccessibleName(QWidget *w) {
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
  return face ? face->text(QAccessible::Name) : QString("<no interface>");
}

// Opens the surface menu with a right click on the bare surface and takes a choice of one
// of its submenus with the keys: Down to the item, Right into it, Down to the choice,
// Return.
inline bool ChooseByKeys(WindowFixture &f, const char *submenuName, int choice) {
  f.Press(QPoint(300, 250), Qt::RightButton);
  f.Release(QPoint(300, 250), Qt::RightButton);
  QMenu *menu = f.features->Menu();
  if (!menu->isVisible())
    return false;
  for (QAction *a : menu->actions()) {
    if (a->isSeparator())
      continue;
    QTest::keyClick(menu, Qt::Key_Down);
    if (a->objectName() == submenuName)
      break;
  }
  QAction *item = menu->activeAction();
  if (!item || item->objectName() != submenuName || !item->menu())
    return false;
  QMenu *submenu = item->menu();
  QTest::keyClick(menu, Qt::Key_Right);
  if (!QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000))
    return false;
  const QString wanted = QString("%1%2").arg(submenuName).arg(choice);
  for (int i = 0;
       i < 8 && (!submenu->activeAction() || submenu->activeAction()->objectName() != wanted); ++i)
    QTest::keyClick(submenu, Qt::Key_Down);
  if (!submenu->activeAction() || submenu->activeAction()->objectName() != wanted)
    return false;
  QTest::keyClick(submenu, Qt::Key_Return);
  if (menu->isVisible() || submenu->isVisible())
    return false;
  // Offscreen, the first press after a submenu closes reaches no control (in an X server
  // it does): a click on the bare surface takes it.
  f.Press(QPoint(300, 250));
  f.Release(QPoint(300, 250));
  return true;
}

// Takes an item of the surface menu with the mouse: a right click on the bare surface,
// a click on the item, and for a submenu a click on its choice.
inline bool ChooseInMenu(WindowFixture &f, const QString &item, const QString &choice) {
  f.Press(QPoint(400, 300), Qt::RightButton);
  f.Release(QPoint(400, 300), Qt::RightButton);
  QMenu *menu = f.features->Menu();
  if (!menu->isVisible())
    return false;
  QAction *action = f.features->Action(qPrintable(item));
  if (!action)
    return false;
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  if (choice.isEmpty())
    return !menu->isVisible();
  QMenu *submenu = action->menu();
  if (!submenu || !QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000))
    return false;
  QAction *chosen = f.features->Action(qPrintable(choice));
  QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(chosen).center());
  if (menu->isVisible() || submenu->isVisible())
    return false;
  // Offscreen, the first press after a submenu closes reaches no control (in an X server
  // it does): a click on the bare surface takes it.
  f.Press(QPoint(400, 300));
  f.Release(QPoint(400, 300));
  return true;
}

// A first change of an angle, by the keys, that leaves it as it stood: alfa a grad down
// its track bar and back. The routine has run on the start-up figure.
inline void ChangeAlfaAndBack(WindowFixture &f) {
  TForm1 &w = *f.form;
  const int alfa = w.MoveAlfa->Position();
  w.MoveAlfa->setFocus();
  QTest::keyClick(w.MoveAlfa, Qt::Key_Down);
  QTest::keyClick(w.MoveAlfa, Qt::Key_Up);
  QCOMPARE(w.MoveAlfa->Position(), alfa);
}

// A (100, 150), B (300, 90), Max typed 400, beta 30 and alfa set by the slider's keys:
// at alfa 199 to 201 the routine's guards move P off the exact station.
inline void SetFigureWithMax400(WindowFixture &f, int alfa) {
  TForm1 &w = *f.form;
  Drag(f, w.B, QPoint(300, 90), 1, [] {});
  Drag(f, w.A, QPoint(100, 150), 1, [] {});
  w.SpinEdit1->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "400");
  QCOMPARE(w.MoveAlfa->Max(), 400);
  // Max took each keystroke's value and pulled beta in: beta back to 30.
  w.MoveBeta->setFocus();
  QTest::keyClick(w.MoveBeta, Qt::Key_Home);
  for (int i = 0; i < 30; ++i)
    QTest::keyClick(w.MoveBeta, Qt::Key_Down);
  QCOMPARE(w.MoveBeta->Position(), 30);
  w.MoveAlfa->setFocus();
  QTest::keyClick(w.MoveAlfa, Qt::Key_Home);
  for (int i = 0; i < alfa; ++i)
    QTest::keyClick(w.MoveAlfa, Qt::Key_Down);
  QCOMPARE(w.MoveAlfa->Position(), alfa);
}
