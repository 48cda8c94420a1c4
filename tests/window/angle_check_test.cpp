// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the drawn station, through the window's own controls (the maximum typed,
// the track bars moved by keys, the points dragged): an orange hint below the station's
// tags where the station does not see the angles set (the formula repeats every 200
// grads; the guards move the station near 0 and 200), under the weak hint when both
// apply; with the construction shown, a ring at the loci's exact crossing where the
// station stands more than a pixel off it.

#include "window_fixture.h"

#include <cmath>

namespace {

const QColor kGreen(0, 128, 0), kPurple(128, 0, 128), kOrange(255, 128, 0);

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

// Azimuth on the screen, grads in [0, 400): from +y toward +x.
double Azimuth(QPointF from, QPointF to) {
  const double a = std::atan2(to.x() - from.x(), to.y() - from.y()) * 200 / M_PI;
  return a < 0 ? a + 400 : a;
}
int Wrap(double a) { return int(std::lround(std::fmod(a + 800, 400))); }

// The ring at the loci's crossing: the solid circles of the construction's colours.
std::vector<TCanvas::CircleMark> Rings(TForm1 &w) {
  std::vector<TCanvas::CircleMark> rings;
  for (const TCanvas::CircleMark &c : w.Canvas().Circles())
    if (c.style == Qt::SolidLine && (c.color == kGreen || c.color == kPurple))
      rings.push_back(c);
  return rings;
}

} // namespace

class AngleCheckTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void noneAtStartUp() {
    WindowFixture f;
    const TLabel *hint = f.form->findChild<TLabel *>("AngleHint");
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());
    QCOMPARE(CountPixels(f.Grab(), f.form->rect(), kOrange), 0);
  }

  void hintAndRing_data() {
    QTest::addColumn<bool>("probePoints"); // A (100,150), B (300,90); else the stored ones
    QTest::addColumn<int>("alfa");
    QTest::addColumn<QString>("hint"); // empty: none
    QTest::addColumn<QPointF>("ring"); // null: none
    const QString sees = "\nLa estación dibujada ve alfa %1 g y beta %2 g";
    const QString onA = "\nLa estación dibujada está sobre A";
    // The stored figure: its station half a pixel off the crossing, seeing 50 and 30.
    QTest::newRow("50") << false << 50 << QString() << QPointF();
    // 250 draws the station of 50: no point sees alfa 250 with beta 30.
    QTest::newRow("250") << false << 250 << kNoPoint + sees.arg("49,95", "29,96") << QPointF();
    // 199: the point that sees it is ten pixels from the station the guards give.
    QTest::newRow("199") << false << 199 << kOffPoint + sees.arg("199,09", "28,92")
                         << QPointF(235.08, 92.52);
    QTest::newRow("399") << false << 399 << kNoPoint + sees.arg("198,87", "31,33")
                         << QPointF(235.08, 92.52);
    // 0 and 200: the station falls on A; the line of A and B meets the purple circle
    // between them, where alfa 200 is seen and alfa 0 is not.
    QTest::newRow("0") << true << 0 << kNoPoint + onA << QPointF(216.18, 115.14);
    QTest::newRow("200") << true << 200 << kOffPoint + onA << QPointF(216.18, 115.14);
    QTest::newRow("1") << true << 1 << kNoPoint + sees.arg("200,92", "29,30")
                       << QPointF(220.08, 113.16);
    QTest::newRow("201") << true << 201 << kOffPoint + sees.arg("201,12", "30,82")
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

    const TLabel *label = w.findChild<TLabel *>("AngleHint");
    QVERIFY(label);
    QCOMPARE(label->isVisible(), !hint.isEmpty());
    const QImage image = f.Grab();
    if (!hint.isEmpty()) {
      QCOMPARE(label->text(), hint);
      // Just below the station's tags, whole, and drawn in orange.
      QCOMPARE(label->x(), w.Label10->x());
      QCOMPARE(label->y(),
               std::max(w.Label11->y() + w.Label11->height(), w.YP->y() + w.YP->height()));
      QVERIFY(label->width() >= label->sizeHint().width());
      QVERIFY(label->height() >= label->sizeHint().height());
      QVERIFY(CountPixels(image, label->geometry(), kOrange) > 40);
      // Two lines of ink: more rows than a one-line tag is tall.
      QVERIFY(InkRows(image, label->geometry(), kOrange) > w.YP->height());
    }

    const std::vector<TCanvas::CircleMark> rings = Rings(w);
    if (ring.isNull()) {
      QVERIFY(rings.empty());
    } else {
      QCOMPARE(rings.size(), std::size_t(2));
      for (const TCanvas::CircleMark &c : rings) {
        QVERIFY(std::abs(double(c.x) - ring.x()) < 0.005);
        QVERIFY(std::abs(double(c.y) - ring.y()) < 0.005);
      }
      // Both colours on the screen around the crossing, away from the station.
      const QRect around(ring.toPoint() - QPoint(7, 7), QSize(15, 15));
      QVERIFY(CountPixels(image, around, kGreen) > 8);
      QVERIFY(CountPixels(image, around, kPurple) > 4);
      QVERIFY(std::hypot(w.P->Left() - ring.x(), w.P->Top() - ring.y()) > 1);
    }

    // Back to a sound station: both go.
    MoveByKeys(w.MoveAlfa, probePoints ? 60 : 50);
    QVERIFY(!label->isVisible());
    QVERIFY(Rings(w).empty());
    QVERIFY(f.messages.empty());
  }

  // A station near the danger circle, with alfa turned by a half turn: the weak hint and
  // this one, one under the other, moving with the tags.
  void bothHintsStandOneUnderTheOther() {
    WindowFixture f;
    TForm1 &w = *f.form;
    const QPointF a(74, 122), b(328, 74), c(496, 166);
    // The point of the circle through A, B and C toward the middle of the drawing area.
    const double d =
        2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    const auto sq = [](QPointF p) { return p.x() * p.x() + p.y() * p.y(); };
    const QPointF centre(
        (sq(a) * (b.y() - c.y()) + sq(b) * (c.y() - a.y()) + sq(c) * (a.y() - b.y())) / d,
        (sq(a) * (c.x() - b.x()) + sq(b) * (a.x() - c.x()) + sq(c) * (b.x() - a.x())) / d);
    const QPointF toward = QPointF(300, 350) - centre;
    const QPointF station = centre + toward * (std::hypot(a.x() - centre.x(), a.y() - centre.y()) /
                                               std::hypot(toward.x(), toward.y()));
    const int alfa = Wrap(Azimuth(station, a) - Azimuth(station, b) + 200);
    const int beta = Wrap(Azimuth(station, b) - Azimuth(station, c));
    QVERIFY(f.PickFromMenu("DangerCircle"));
    TypeMax(w, "400");
    MoveByKeys(w.MoveAlfa, alfa);
    MoveByKeys(w.MoveBeta, beta);

    const TLabel *weak = w.findChild<TLabel *>("WeakHint");
    const TLabel *angles = w.findChild<TLabel *>("AngleHint");
    QVERIFY(weak->isVisible());
    QVERIFY(angles->isVisible());
    QVERIFY(angles->text().startsWith(kNoPoint));
    QCOMPARE(weak->x(), w.Label10->x());
    QCOMPARE(angles->x(), w.Label10->x());
    QCOMPARE(angles->y(), weak->y() + weak->height());
    const QImage image = f.Grab();
    QVERIFY(CountPixels(image, weak->geometry(), kOrange) > 40);
    QVERIFY(CountPixels(image, angles->geometry(), kOrange) > 40);

    // A step of beta moves the station; both go with its tags.
    const QPoint offset = angles->pos() - w.Label10->pos();
    MoveByKeys(w.MoveBeta, beta + 1);
    QVERIFY(weak->isVisible() && angles->isVisible());
    QCOMPARE(angles->pos() - w.Label10->pos(), offset);
    QCOMPARE(angles->y(), weak->y() + weak->height());
  }
};

QTEST_MAIN(AngleCheckTest)
#include "angle_check_test.moc"
