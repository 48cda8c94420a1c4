// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint block beside the station stays clear of the floating panel, which stands over
// it, wherever the station stands, as it stays clear of the tags: with D, and with D and
// E, in the start-up figure and at every step of alfa and beta by the keys. Run at the
// layout's scale and at twice the density.

#include "window/surface/check_points.h"
#include "window_fixture.h"

using namespace toolkit;

namespace {

// The station's tags and the points' tags, which the block must not cover either.
std::vector<const QWidget *> Tags(const TForm1 &w) {
  std::vector<const QWidget *> tags = {w.Label10, w.XP, w.Label11, w.YP, w.PA, w.PB, w.PC,
                                       w.XA,      w.YA, w.XB,      w.YB, w.XC, w.YC};
  for (const char *name : {"TagsD", "TagsE"})
    if (const QWidget *t = w.findChild<QWidget *>(name); t && t->isVisible())
      tags.push_back(t);
  return tags;
}

// Whether the block, where it shows, covers the panel.
bool UnderThePanel(const TForm1 &w) {
  const window::HintBlockView *block = HintBlockOf(w);
  return block->isVisible() && block->geometry().intersects(w.Panel2->geometry());
}

// Presses a key on a track bar `times` times; after each step `seen` looks at the window.
template <class Seen> void Step(QWidget *bar, Qt::Key key, int times, Seen seen) {
  for (int i = 0; i < times; ++i) {
    QTest::keyClick(bar, key);
    seen();
  }
}

} // namespace

class HintBlockPlaceTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void checkPoints_data() {
    QTest::addColumn<QString>("choice");
    QTest::newRow("D") << "CheckPoints1";
    QTest::newRow("D y E") << "CheckPoints2";
  }

  // The figure as it starts, after a first change: the block says what the sights can do,
  // clear of the panel and of every tag, and its lines are painted.
  void clearInTheStartUpFigure_data() { checkPoints_data(); }
  void clearInTheStartUpFigure() {
    QFETCH(QString, choice);
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(ChooseInMenu(f, "CheckPoints", choice));
    QCOMPARE(w.P->pos(), QPoint(136, 384));
    QVERIFY(!HintLines(w).filter("visuales").isEmpty());
    const QRect block = HintBlockOf(w)->geometry();
    QVERIFY2(!block.intersects(w.Panel2->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                     .arg(block.x())
                                                                     .arg(block.y())
                                                                     .arg(block.width())
                                                                     .arg(block.height())));
    for (const QWidget *tag : Tags(w))
      QVERIFY2(!block.intersects(tag->geometry()), qPrintable(tag->objectName()));
    const QImage image = f.Grab();
    const int ratio = int(image.devicePixelRatio());
    QVERIFY(CountPixels(image, QRect(block.topLeft() * ratio, block.size() * ratio),
                        window::CheckPoints::kColour) > 20);
  }

  // Alfa from 0 to 100 and, at every fifth grad, beta from 0 to 100, each a grad by the
  // keys: the station goes about the surface, behind the panel too, and the block shows
  // clear of the panel at every step.
  void clearWhereverTheStationStands_data() { checkPoints_data(); }
  void clearWhereverTheStationStands() {
    QFETCH(QString, choice);
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(ChooseInMenu(f, "CheckPoints", choice));
    int steps = 0, shown = 0, besidePanel = 0;
    const QRect reach = w.Panel2->geometry().adjusted(-40, -40, 40, 40);
    const auto seen = [&] {
      ++steps;
      shown += HintBlockOf(w)->isVisible();
      besidePanel += reach.contains(w.P->pos());
      QVERIFY2(
          !UnderThePanel(w),
          qPrintable(
              QString("alfa %1, beta %2").arg(w.MoveAlfa->Position()).arg(w.MoveBeta->Position())));
    };
    w.MoveAlfa->setFocus();
    QTest::keyClick(w.MoveAlfa, Qt::Key_Home);
    for (int alfa = 0; alfa <= 100; alfa += 5) {
      QCOMPARE(w.MoveAlfa->Position(), alfa);
      w.MoveBeta->setFocus();
      QTest::keyClick(w.MoveBeta, Qt::Key_Home);
      Step(w.MoveBeta, Qt::Key_Down, 100, seen);
      if (QTest::currentTestFailed())
        return;
      w.MoveAlfa->setFocus();
      Step(w.MoveAlfa, Qt::Key_Down, alfa < 100 ? 5 : 0, seen);
    }
    // The sweep did reach the cases that matter: the block shown, the station at the panel.
    QVERIFY(steps > 2000);
    QVERIFY(shown > steps / 2);
    QVERIFY(besidePanel > 0);
    QVERIFY(f.messages.empty());
  }
};

QTEST_MAIN(HintBlockPlaceTest)
#include "hint_block_place_test.moc"
