// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The points from the keyboard: they come after the stored controls in the tab order,
// show the focus, move by the arrow keys as a drag step moves them, say where they stand
// to a screen reader, and open the surface menu beside them.

#include "window_fixture.h"

#include <QAccessible>

using namespace toolkit;

namespace {

// Tab from the last stored control (the Leeme button) to the point.
void TabTo(TForm1 &w, TShape *point) {
  w.BitBtn3->setFocus(Qt::TabFocusReason);
  for (TShape *next : {w.A, w.B, w.C}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (next == point)
      break;
  }
}

// Black pixels on the outline two pixels round a control: its focus rectangle.
int FocusRectanglePixels(const QImage &image, const QWidget *control) {
  const QRect r = control->geometry().adjusted(-2, -2, 2, 2);
  return CountPixels(image, QRect(r.left(), r.top(), r.width(), 1), Qt::black) +
         CountPixels(image, QRect(r.left(), r.bottom(), r.width(), 1), Qt::black) +
         CountPixels(image, QRect(r.left(), r.top() + 1, 1, r.height() - 2), Qt::black) +
         CountPixels(image, QRect(r.right(), r.top() + 1, 1, r.height() - 2), Qt::black);
}

} // namespace

class KeyboardPointsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void pointsComeAfterTheStoredControls() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QList<QWidget *> seen;
    w.BitBtn3->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget();
    }
    QCOMPARE(seen, QList<QWidget *>({w.A, w.B, w.C, w.Memo1}));
    // And back from the notes strip to the last point.
    QTest::keyClick(w.Memo1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.C));
    // A click on a point drags it and leaves the focus where it was.
    w.Memo1->setFocus();
    f.Press(w.B->geometry().center());
    f.Move(QPoint(300, 200));
    f.Release(QPoint(300, 200));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
  }

  // Each arrow key moves the focused point by a pixel, ten with Shift: one drag-over of
  // the form at the new place, so the figure reads as after a drag there.
  void arrowKeysMoveThePointAsADragStepDoes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("by");
    QTest::newRow("Left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("Right") << int(Qt::Key_Right) << false << QPoint(1, 0);
    QTest::newRow("Up") << int(Qt::Key_Up) << false << QPoint(0, -1);
    QTest::newRow("Down") << int(Qt::Key_Down) << false << QPoint(0, 1);
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << true << QPoint(10, 0);
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << true << QPoint(0, -10);
  }
  void arrowKeysMoveThePointAsADragStepDoes() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, by);
    WindowFixture f;
    TForm1 &w = *f.form;
    TabTo(w, w.B);
    QCOMPARE(AccessibleName(w.B), QString("Punto B (328, 74)"));
    const QPoint to = w.B->pos() + by;
    int overs = 0, drops = 0;
    w.OnDragOver = [&](QWidget *s, int x, int y, bool &accept) {
      ++overs;
      w.FormDragOver(s, x, y, accept);
    };
    w.OnDragDrop = [&](QWidget *, int, int) { ++drops; };
    QTest::keyClick(w.B, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w.B->pos(), to);
    QCOMPARE(overs, 1);
    QCOMPARE(drops, 0);
    QCOMPARE(AccessibleName(w.B), QString("Punto B (%1, %2)").arg(to.x()).arg(to.y()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.B));
    // The same figure as a drag of B to that place.
    WindowFixture dragged;
    dragged.Press(dragged.form->B->geometry().center());
    dragged.Move(QPoint(200, 300)); // off the marker first: beside it the marker refuses
    dragged.Move(to);
    QCOMPARE(dragged.form->B->pos(), to);
    for (const char *value : {"AB", "BC", "AP", "XP", "YP"})
      QCOMPARE(f.Text(value), dragged.Text(value));
    QCOMPARE(w.P->pos(), dragged.form->P->pos());
    dragged.Release(to);
    QVERIFY(f.messages.empty());
  }

  // The keys take a point to the edge of the surface between the results bar and the
  // notes strip, and no further; from beyond an edge they bring it back step by step.
  void keysStopAtTheSurfacesEdge() {
    WindowFixture f;
    TForm1 &w = *f.form;
    TabTo(w, w.A);
    for (int i = 0; i < 12; ++i)
      QTest::keyClick(w.A, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w.A->x(), 0);
    for (int i = 0; i < 15; ++i)
      QTest::keyClick(w.A, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(w.A->y(), w.Panel1->height());
    for (int i = 0; i < 60; ++i)
      QTest::keyClick(w.A, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.A->y() + w.A->height(), w.Memo1->y());
    w.A->move(-20, 300); // as a scroll would leave it
    QTest::keyClick(w.A, Qt::Key_Left);
    QCOMPARE(w.A->pos(), QPoint(-20, 300));
    QTest::keyClick(w.A, Qt::Key_Right);
    QCOMPARE(w.A->pos(), QPoint(-19, 300));
  }

  void focusedPointShowsAFocusRectangle() {
    WindowFixture f;
    TForm1 &w = *f.form;
    const int before = FocusRectanglePixels(f.Grab(), w.A);
    TabTo(w, w.A);
    const int focused = FocusRectanglePixels(f.Grab(), w.A);
    QVERIFY2(before == 0 && focused >= 16,
             qPrintable(QString("%1 -> %2").arg(before).arg(focused)));
    QTest::keyClick(w.A, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(FocusRectanglePixels(f.Grab(), w.A) >= 16); // it goes with the point
    QTest::keyClick(w.A, Qt::Key_Tab);
    QCOMPARE(FocusRectanglePixels(f.Grab(), w.A), 0);
  }

  // The window repaints the focus rectangle's own area as a point moves by the keys: the
  // rectangle shows at the new place and none is left at the old one, and round the point
  // the window shows what a paint of it whole gives.
  void movedFocusRectangleLeavesNothingBehind() {
    WindowFixture f;
    TForm1 &w = *f.form;
    TabTo(w, w.A);
    f.ShownRepaintedWhole(); // from a window painted whole
    const QRect start = w.A->geometry();
    QTest::keyClick(w.A, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.A, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.A, Qt::Key_Right);
    QApplication::processEvents();
    QCOMPARE(w.A->geometry(), start.translated(11, 10));
    const QImage shown = f.Shown();
    QVERIFY(FocusRectanglePixels(shown, w.A) >= 16);
    QCOMPARE(CountPixels(shown, start.adjusted(-2, -2, 2, 2), Qt::black), 0);
    // Round the point's way (the floating panel's track bars change their ticks' look with
    // the keyboard's focus changes, which Qt repaints in its own time).
    const QRect around = start.united(w.A->geometry()).adjusted(-20, -20, 20, 20);
    QCOMPARE(shown.copy(around), f.ShownRepaintedWhole().copy(around));
    QTest::keyClick(w.A, Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(FocusRectanglePixels(f.Shown(), w.A), 0);
  }

  // While the help text covers the surface the points are out of sight, and out of the
  // keyboard's reach: Tab and Shift+Tab pass them by, and the arrow keys move none of
  // them. Closed again, Tab reaches them as before.
  void pointsUnderTheHelpTextTakeNoFocus() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.features->Action("CheckPoints2")->trigger(); // D and E shown too
    QVERIFY(w.findChild<TShape *>("E")->isVisible());
    const QList<QWidget *> points = {w.A, w.B, w.C, w.findChild<TShape *>("D"),
                                     w.findChild<TShape *>("E")};
    QList<QPoint> places;
    for (const QWidget *p : points)
      places << p->pos();
    // A point has the focus when "Leeme" is clicked.
    TabTo(w, w.B);
    const QPoint leeme = w.BitBtn3->mapTo(&w, w.BitBtn3->rect().center());
    f.Press(leeme);
    f.Release(leeme);
    QVERIFY(w.RichEdit1->isVisible());
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
      for (int i = 0; i < 16; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!points.contains(focus), qPrintable(focus->objectName()));
        QTest::keyClick(focus, key);
      }
    }
    // Even given the focus by the program, a point under the help stays where it is.
    w.A->setFocus();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
      QTest::keyClick(w.A, key, Qt::ShiftModifier);
    for (int i = 0; i < points.size(); ++i)
      QCOMPARE(points[i]->pos(), places[i]);

    w.BitBtn4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.BitBtn4, Qt::Key_Space); // "Cerrar info"
    QVERIFY(!w.RichEdit1->isVisible());
    TabTo(w, w.A);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.A));
    QTest::keyClick(w.A, Qt::Key_Right);
    QCOMPARE(w.A->pos(), places[0] + QPoint(1, 0));
  }

  // The arrow keys leave a point that is being dragged alone.
  void keysDoNotMoveAPointDuringADrag() {
    WindowFixture f;
    TForm1 &w = *f.form;
    TabTo(w, w.A);
    f.Press(w.A->geometry().center());
    f.Move(QPoint(200, 200));
    QTest::keyClick(w.A, Qt::Key_Right);
    QCOMPARE(w.A->pos(), QPoint(200, 200));
    f.Release(QPoint(200, 200));
    QCOMPARE(w.A->pos(), QPoint(200, 200));
  }

  // From a focused point both menu keys, pressed into the window, open the surface menu
  // beside the point, wherever the pointer is.
  void menuKeysOnAPointOpenTheSurfaceMenu() {
    WindowFixture f;
    TForm1 &w = *f.form;
    TabTo(w, w.A);
    QCursor::setPos(w.mapToGlobal(QPoint(400, 300)));
    QMenu *menu = f.features->Menu();
    QTest::keyClick(w.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), w.A->mapToGlobal(QPoint(w.A->width(), w.A->height())));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(w.A->pos(), QPoint(74, 122));
  }
};

QTEST_MAIN(KeyboardPointsTest)
#include "keyboard_points_test.moc"
