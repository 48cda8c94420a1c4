// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the drawn station, through the window's own controls (the maximum typed,
// the track bars moved by keys, the points dragged): the hint block beside the station
// says first where the station does not see the angles set (the formula repeats every
// 200 grads; the guards move the station near 0 and 200), says nothing twice and nothing
// of the weakness of a station that does not exist; with the construction shown, a ring
// at the loci's exact crossing where the station stands more than a pixel off it and
// that crossing sees the angles.

#include "compute/circle.h"
#include "window/surface/error_ellipse.h"
#include "window/surface/exact_station_mark.h"
#include "window_fixture.h"

#include <cmath>

using namespace toolkit;

namespace {

const QColor kGreen(0, 128, 0), kPurple(128, 0, 128);

const char *const kNoPoint =
    "Ningún punto ve A, B y C bajo estos ángulos tal como los lee la rutina";
const char *const kOffPoint =
    "La estación dibujada se aparta del punto que ve A, B y C bajo estos ángulos";

// Types over the whole text of the spin box, key by key, as the keyboard does.
void TypeMax(TForm1 &w, const QString &keys) {
  w.SpinEdit1->setFocus();
  QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.SpinEdit1;
  QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus, keys);
}

// Moves a track bar to a position with the keys, the shortest way: Home or End, then the
// arrows (down toward the maximum).
void MoveByKeys(TTrackBar *bar, int position) {
  bar->setFocus();
  const int fromHere = std::abs(position - bar->Position());
  const int fromHome = position + 1, fromEnd = bar->Max() - position + 1;
  if (fromHome < fromHere && fromHome <= fromEnd)
    QTest::keyClick(bar, Qt::Key_Home);
  else if (fromEnd < fromHere)
    QTest::keyClick(bar, Qt::Key_End);
  while (bar->Position() < position)
    QTest::keyClick(bar, Qt::Key_Down);
  while (bar->Position() > position)
    QTest::keyClick(bar, Qt::Key_Up);
}

// Drags a point by its marker to a new corner, as the mouse does.
void DragPoint(WindowFixture &f, TShape *marker, QPoint to) {
  f.Press(marker->geometry().center());
  f.Move(to);
  f.Release(to);
}

// The construction's mark of the exact station: its ring and its label.
const window::ExactStationMark *Mark(TForm1 &w) {
  return w.findChild<window::ExactStationMark *>("ExactStationMark");
}

} // namespace

class AngleCheckTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void noneAtStartUp() {
    WindowFixture f;
    const window::HintBlockView *hint = HintBlockOf(*f.form);
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());
    QCOMPARE(CountPixels(f.Grab(), f.form->rect(), window::kHintColour), 0);
  }

  void hintAndRing_data() {
    QTest::addColumn<bool>("probePoints"); // A (100,150), B (300,90); else the stored ones
    QTest::addColumn<int>("alfa");
    QTest::addColumn<QString>("hint"); // empty: none
    QTest::addColumn<QPointF>("ring"); // null: none
    const QString sees = "\nLa estación dibujada ve alfa %1 g y beta %2 g";
    const QString onA = "\nLa estación dibujada está sobre A";
    // The hints write the decimal point, as the results bar does.
    // The stored figure: its station half a pixel off the crossing, seeing 50 and 30.
    QTest::newRow("50") << false << 50 << QString() << QPointF();
    // 250 draws the station of 50: no point sees alfa 250 with beta 30.
    QTest::newRow("250") << false << 250 << kNoPoint + sees.arg("49.95", "29.96") << QPointF();
    // 199: the point that sees it is ten pixels from the station the guards give.
    QTest::newRow("199") << false << 199 << kOffPoint + sees.arg("199.09", "28.92")
                         << QPointF(235.08, 92.52);
    // Where no point sees the angles, the loci's crossing is no answer: no ring.
    QTest::newRow("399") << false << 399 << kNoPoint + sees.arg("198.87", "31.33") << QPointF();
    // 0 and 200: the station falls on A; the line of A and B meets the purple circle
    // between them, where alfa 200 is seen and alfa 0 is not.
    QTest::newRow("0") << true << 0 << kNoPoint + onA << QPointF();
    QTest::newRow("200") << true << 200 << kOffPoint + onA << QPointF(216.18, 115.14);
    QTest::newRow("1") << true << 1 << kNoPoint + sees.arg("200.92", "29.30") << QPointF();
    QTest::newRow("201") << true << 201 << kOffPoint + sees.arg("201.12", "30.82")
                         << QPointF(220.08, 113.16);
  }

  void hintAndRing() {
    QFETCH(bool, probePoints);
    QFETCH(int, alfa);
    QFETCH(QString, hint);
    QFETCH(QPointF, ring);
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(f.PickFromMenu("Construction"));
    if (probePoints) {
      DragPoint(f, w.B, QPoint(300, 90));
      DragPoint(f, w.A, QPoint(100, 150));
      QCOMPARE(w.A->pos(), QPoint(100, 150));
      QCOMPARE(w.B->pos(), QPoint(300, 90));
      QCOMPARE(w.C->pos(), QPoint(496, 166));
    }
    TypeMax(w, "400");
    MoveByKeys(w.MoveAlfa, alfa);
    MoveByKeys(w.MoveBeta, 30);
    QCOMPARE(w.ALFA->Text(), QString::number(alfa));
    QCOMPARE(w.BETA->Text(), QString("30"));

    const window::HintBlockView *label = HintBlockOf(w);
    QVERIFY(label);
    QCOMPARE(label->isVisible(), !hint.isEmpty());
    const QImage image = f.Grab();
    if (!hint.isEmpty()) {
      QCOMPARE(label->Text(), hint);
      // Within the window, clear of the floating panel, drawn in the hint's colour.
      QVERIFY(w.ClientRect().contains(label->geometry()));
      QVERIFY(!label->geometry().intersects(w.Panel2->geometry()));
      QVERIFY(CountPixels(image, label->geometry(), window::kHintColour) > 40);
      // Two lines of ink at least: more rows than a one-line tag is tall.
      QVERIFY(InkRows(image, label->geometry(), window::kHintColour) > w.YP->height());
    }

    const window::ExactStationMark *mark = Mark(w);
    QVERIFY(mark);
    if (ring.isNull()) {
      QVERIFY(!mark->isVisible());
    } else {
      QVERIFY(mark->isVisible());
      QVERIFY(std::abs(mark->Crossing().x() - ring.x()) < 0.005);
      QVERIFY(std::abs(mark->Crossing().y() - ring.y()) < 0.005);
      // Both colours on the screen around the crossing, away from the station, over
      // whatever tag lies there.
      const QRect around(ring.toPoint() - QPoint(7, 7), QSize(15, 15));
      QVERIFY(CountPixels(image, around, kGreen) > 8);
      QVERIFY(CountPixels(image, around, kPurple) > 4);
      QVERIFY(std::hypot(w.P->Left() - ring.x(), w.P->Top() - ring.y()) > 1);
      // Its own label, clear of the station's marker and tags, above the hint block.
      QCOMPARE(mark->Label(), QString("estación exacta"));
      const QRect labelAt = mark->LabelGeometry();
      QVERIFY(CountPixels(image, labelAt, window::kHintColour) > 20);
      for (const QWidget *tag : {static_cast<QWidget *>(w.P), static_cast<QWidget *>(w.Label10),
                                 static_cast<QWidget *>(w.XP), static_cast<QWidget *>(w.Label11),
                                 static_cast<QWidget *>(w.YP)})
        QVERIFY2(!labelAt.intersects(tag->geometry()), qPrintable(tag->objectName()));
      // The hint block and the mark share no pixel: neither hides the other's text.
      QVERIFY2(!label->geometry().intersects(mark->geometry()),
               qPrintable(QString("block %1,%2 %3x%4, mark %5,%6 %7x%8")
                              .arg(label->x())
                              .arg(label->y())
                              .arg(label->width())
                              .arg(label->height())
                              .arg(mark->x())
                              .arg(mark->y())
                              .arg(mark->width())
                              .arg(mark->height())));
    }

    // Back to a sound station: both go.
    MoveByKeys(w.MoveAlfa, probePoints ? 60 : 50);
    QVERIFY(!label->isVisible());
    QVERIFY(!mark->isVisible());
    QVERIFY(f.messages.empty());
  }

  // A station near the danger circle, with alfa turned by a half turn: no point sees the
  // angles, and the block says so first, with no word of a weak station that does not
  // exist; nothing twice, with the ellipse shown too.
  void noWeakHintAboutAStationThatDoesNotExist() {
    WindowFixture f;
    TForm1 &w = *f.form;
    const QPointF a(74, 122), b(328, 74), c(496, 166);
    const auto circle = compute::CircleThrough(a.x(), a.y(), b.x(), b.y(), c.x(), c.y());
    const QPointF centre(double(circle->x), double(circle->y));
    const QPointF toward = QPointF(300, 350) - centre;
    const QPointF station =
        centre + toward * (double(circle->radius) / std::hypot(toward.x(), toward.y()));
    const int alfa = WholeGrads(Azimuth(station, a) - Azimuth(station, b) + 200);
    const int beta = WholeGrads(Azimuth(station, b) - Azimuth(station, c));
    QVERIFY(f.PickFromMenu("DangerCircle"));
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    TypeMax(w, "400");
    MoveByKeys(w.MoveAlfa, alfa);
    MoveByKeys(w.MoveBeta, beta);
    QStringList lines = HintLines(w);
    QVERIFY2(!lines.isEmpty() && lines.front() == kNoPoint, qPrintable(lines.join('|')));
    QVERIFY2(!lines.join('\n').contains("débil"), qPrintable(lines.join('|')));
    QCOMPARE(lines.removeDuplicates(), 0);

    // Turned back by the half turn: the weak station exists, and the block says so.
    MoveByKeys(w.MoveAlfa, WholeGrads(alfa + 200));
    QVERIFY(HintLines(w).contains("Solución débil: la estación está cerca del círculo peligroso"));
  }

  // The figure of the report: four lines, two saying in other words that no point sees
  // the angles, and a weak hint beside them. Now: what no point does, what the station
  // sees, and that there is no ellipse, each once.
  void oneBlockMostImportantFirst() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(f.PickFromMenu("DangerCircle"));
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    DragPoint(f, w.B, QPoint(300, 60));
    QCOMPARE(w.B->pos(), QPoint(300, 60));
    MoveByKeys(w.MoveAlfa, 19);
    MoveByKeys(w.MoveBeta, 30);
    const QStringList lines = HintLines(w);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString(kNoPoint));
    QVERIFY(lines[1].startsWith("La estación dibujada ve alfa "));
    QCOMPARE(lines[2], QString("Sin elipse"));
  }

  // Every hint and legend text reads at a projector: 4.5:1 against the surface.
  void hintColoursContrastWithTheSurface() {
    WindowFixture f;
    const QColor surface = f.form->palette().color(QPalette::Window);
    for (const QColor &colour : {window::kHintColour, window::ErrorEllipse::kColour})
      QVERIFY2(ContrastRatio(colour, surface) >= 4.5,
               qPrintable(QString::number(ContrastRatio(colour, surface))));
  }

  // B dragged to (300, 60), beta 24, alfa 25 and 26: the station runs off toward the
  // window's edge; the hints stay within the window, clear of the panel and the tags.
  void hintsStayReadable_data() {
    QTest::addColumn<int>("alfa");
    QTest::newRow("25") << 25;
    QTest::newRow("26") << 26;
    QTest::newRow("19") << 19;
  }
  void hintsStayReadable() {
    QFETCH(int, alfa);
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(f.PickFromMenu("DangerCircle"));
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    DragPoint(f, w.B, QPoint(300, 60));
    MoveByKeys(w.MoveBeta, 24);
    MoveByKeys(w.MoveAlfa, alfa);
    const window::HintBlockView *block = HintBlockOf(w);
    QVERIFY(block->isVisible());
    const QRect r = block->geometry();
    QVERIFY2(
        w.ClientRect().contains(r),
        qPrintable(QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    for (const QWidget *other :
         {static_cast<QWidget *>(w.Panel2), static_cast<QWidget *>(w.PB),
          static_cast<QWidget *>(w.Image2), static_cast<QWidget *>(w.Panel1)})
      if (other->isVisible() && w.ClientRect().intersects(other->geometry()))
        QVERIFY2(!r.intersects(other->geometry()), qPrintable(other->objectName()));
  }
};

QTEST_MAIN(AngleCheckTest)
#include "angle_check_test.moc"
