// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing or the check points switched on before the first change of a point or an
// angle leave the window as it starts: the routine does not run, the results bar keeps
// its placeholders, P stays where the layout puts it and no line is drawn. The drawing
// shows what needs no station and the hint block says that the rest waits; switched off,
// the window is as it started. The first change draws everything, as a change always does.

#include "compute/circle.h"
#include "compute/inscribed_angle.h"
#include "window/surface/check_points.h"
#include "window/surface/error_ellipse.h"
#include "window_fixture.h"

#include <QMenu>
#include <QPainter>

using namespace toolkit;

namespace {

const QColor kGrey(128, 128, 128), kGreen(0, 128, 0), kPurple(128, 0, 128);
const QString kWaits = "La estación y lo que depende de ella esperan al primer cambio de un punto "
                       "o de un ángulo";

// The steps of the routine that need the angles, counted.
int restRuns = 0;
compute::ResectionResult CountedRest(const compute::ResectionInput &in,
                                     const compute::ResectionBase &base) {
  ++restRuns;
  return compute::SolveResectionRest(in, base);
}

// The texts of the results bar and of the station's tags.
QStringList ShownTexts(const TForm1 &w) {
  QStringList texts;
  for (const TForm1::ShownResult &shown : w.ShownResults())
    texts << shown.value->text();
  return texts;
}

// Switches a drawing on or off, or takes a choice of the check points, by the mouse or
// by the keys.
bool Take(WindowFixture &f, const QString &item, const QString &choice, bool byMouse) {
  if (byMouse || !choice.isEmpty())
    return ChooseInMenu(f, item, choice);
  return f.PickFromMenu(qPrintable(item));
}

// A picture of the window with the notes strip blanked: its caret blinks.
QImage WithoutCaret(QImage image, const TForm1 &w) {
  QPainter(&image).fillRect(w.Memo1->geometry(), Qt::black);
  return image;
}

compute::Circle Locus(const TShape *from, const TShape *to, int angle) {
  return compute::InscribedAngleLocus(from->Left(), from->Top(), to->Left(), to->Top(), angle)
      .circle;
}

} // namespace

class StartDrawingsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }
  void init() { restRuns = 0; }

  void switchedOnAtStartLeavesTheWindowAsItStarts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("choice"); // of the submenu, or none
    QTest::addColumn<QString>("off");    // the choice that switches it off
    QTest::addColumn<bool>("byMouse");
    for (const char *item : {"DangerCircle", "Construction", "ErrorEllipse"}) {
      QTest::addRow("%s, keys", item) << item << ""
                                      << "" << false;
      QTest::addRow("%s, mouse", item) << item << ""
                                       << "" << true;
    }
    QTest::newRow("D") << "CheckPoints"
                       << "CheckPoints1"
                       << "CheckPoints0" << true;
    QTest::newRow("D y E") << "CheckPoints"
                           << "CheckPoints2"
                           << "CheckPoints0" << true;
    QTest::newRow("an error on C") << "Blunder"
                                   << "Blunder3"
                                   << "Blunder0" << true;
  }
  void switchedOnAtStartLeavesTheWindowAsItStarts() {
    QFETCH(QString, item);
    QFETCH(QString, choice);
    QFETCH(QString, off);
    QFETCH(bool, byMouse);
    WindowFixture f;
    TForm1 &w = *f.form;
    w.UseRestSolver(CountedRest);
    const QStringList placeholders = ShownTexts(w);
    QCOMPARE(placeholders.front(), QString("AB"));
    const QImage atStart = f.Grab();

    QVERIFY(Take(f, item, choice, byMouse));
    QVERIFY(f.features->Action(qPrintable(choice.isEmpty() ? item : choice))->isChecked());
    QCOMPARE(restRuns, 0);
    QCOMPARE(ShownTexts(w), placeholders);
    QCOMPARE(w.P->pos(), QPoint(208, 446));
    const QImage image = f.Grab();
    QCOMPARE(CountPixels(image, image.rect(), clBlue), 0); // no base line
    QVERIFY(w.Canvas().Figure().empty());                  // no line of any kind
    QCOMPARE(HintLines(w), QStringList({kWaits}));
    // What needs no station.
    if (item == "DangerCircle") {
      const auto circle = compute::CircleThrough(74, 122, 328, 74, 496, 166);
      QVERIFY(PixelsOnCircle(image, *circle, kGrey) > 60);
    } else if (item == "Construction") {
      QVERIFY(PixelsOnCircle(image, Locus(w.A, w.B, 50), kGreen) > 60);
      QVERIFY(PixelsOnCircle(image, Locus(w.B, w.C, 30), kPurple) > 60);
    } else if (item == "ErrorEllipse") {
      QCOMPARE(CountPixels(image, image.rect(), window::ErrorEllipse::kColour), 0);
    } else if (item == "Blunder") {
      // The error's box, ready to be set; no adjusted station, no cross, no w.
      QVERIFY(w.findChild<QWidget *>("BlunderSize")->isVisible());
      QVERIFY(!w.Canvas().TextNamed("BlunderWC"));
    } else {
      QVERIFY(w.findChild<QWidget *>("D")->isVisible());
      QCOMPARE(w.findChild<QWidget *>("E")->isVisible(), choice == "CheckPoints2");
      QVERIFY(!w.Canvas().TextNamed("FiguresA") && !w.Canvas().TextNamed("FiguresD"));
      QCOMPARE(CountPixels(image, image.rect(), window::CheckPoints::kColour) > 20, true);
    }

    QVERIFY(Take(f, item, off, byMouse));
    QCOMPARE(restRuns, 0);
    QVERIFY(HintLines(w).isEmpty());
    QVERIFY(w.Canvas().Figure().empty() && w.Canvas().Circles().empty());
    QCOMPARE(WithoutCaret(f.Grab(), w), WithoutCaret(atStart, w));
    QVERIFY(f.messages.empty());
  }

  // Everything on at start, then alfa a grad down and back: the window as it would be
  // with the drawings switched on after that change.
  void theFirstChangeDrawsTheRest() {
    WindowFixture early, late;
    for (WindowFixture *f : {&early, &late}) {
      if (f == &late)
        ChangeAlfaAndBack(*f);
      for (const char *item : {"DangerCircle", "Construction", "ErrorEllipse"})
        QVERIFY(f->PickFromMenu(item));
      QVERIFY(ChooseInMenu(*f, "CheckPoints", "CheckPoints2"));
      if (f == &early) {
        QCOMPARE(f->Text("AB"), QString("AB"));
        ChangeAlfaAndBack(*f);
      }
    }
    TForm1 &w = *early.form;
    QCOMPARE(w.P->pos(), QPoint(136, 384));
    QCOMPARE(early.Text("AB"), QString("258.50"));
    QCOMPARE(ShownTexts(w), ShownTexts(*late.form));
    QVERIFY(!HintLines(w).contains(kWaits));
    QCOMPARE(HintLines(w), HintLines(*late.form));
    QVERIFY(w.Canvas().TextNamed("FiguresD"));
    const QImage image = early.Grab();
    QVERIFY(CountPixels(image, image.rect(), clBlue) > 100);
    QVERIFY(CountPixels(image, image.rect(), window::ErrorEllipse::kColour) > 20);
    QCOMPARE(WithoutCaret(image, w), WithoutCaret(late.Grab(), w));

    // From now on a drawing switched runs the routine, as a change does.
    w.UseRestSolver(CountedRest);
    QVERIFY(early.PickFromMenu("DangerCircle"));
    QVERIFY(restRuns > 0);
    QVERIFY(early.messages.empty() && late.messages.empty());
  }
};

QTEST_MAIN(StartDrawingsTest)
#include "start_drawings_test.moc"
