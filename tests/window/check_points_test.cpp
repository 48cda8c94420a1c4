// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The check points from the surface menu, by the keyboard: none at start; with D the
// redundancy numbers add up to one and a blunder is found but not placed, with D and E
// to two; D beside A shares A's check and leaves B and C unchecked, as the colours say;
// the ellipse of all the sights within the three-point one; no figures where the drawn
// station is not the exact one; D and E dragged, and the drag abandoned.

#include "compute/field_resection.h"
#include "window/field/field_plan.h"
#include "window/surface/check_points.h"
#include "window/surface/error_ellipse.h"
#include "window/surface/sight_checks.h"
#include "window_fixture.h"

#include <QActionGroup>
#include <QClipboard>
#include <QMenu>

#include <cmath>
#include <map>
#include <numbers>

using namespace toolkit;

namespace {

const QColor kCyan = window::ErrorEllipse::kColour;
const QColor kNotChecked = window::CheckColour(compute::SightCheck::NotChecked);
const QColor kWell = window::CheckColour(compute::SightCheck::Well);

// The check points' submenu's choice taken with the keys.
bool ChooseCheckPoints(WindowFixture &f, int choice) {
  return ChooseByKeys(f, "CheckPoints", choice);
}

// "Copiar resultados" from the menu, read back as name -> value.
std::map<QString, QString> CopiedResults(WindowFixture &f) {
  std::map<QString, QString> values;
  if (!f.PickFromMenu("CopyResults"))
    return values;
  for (const QString &line : QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts)) {
    const QStringList cells = line.split('\t');
    values[cells.value(0)] = cells.value(1);
  }
  return values;
}

double RedundancySum(const std::map<QString, QString> &copied) {
  double sum = 0;
  for (const char *name : {"r A", "r B", "r C", "r D", "r E"})
    if (copied.count(name))
      sum += copied.at(name).toDouble();
  return sum;
}

TShape *Marker(TForm1 &w, const char *name) { return w.findChild<TShape *>(name); }

// A target's figures as the surface shows them, or none where they do not show.
const TCanvas::TextMark *Figures(TForm1 &w, const char *target) {
  return w.Canvas().TextNamed(QString("Figures") + target);
}

// Whether a colour is drawn within a pixel of the middle of the sight from P to a point.
bool SightDrawnIn(WindowFixture &f, QPoint target, QColor colour) {
  const QPoint middle = (f.form->P->pos() + target) / 2;
  return CountPixels(f.Grab(), QRect(middle - QPoint(1, 1), QSize(3, 3)), colour) > 0;
}

// What the line below the station must add to what the sights can do: the weakest named
// where every sight is checked, or else every sight whose figures say it is not checked,
// excepted by name.
QString ExpectedExceptions(TForm1 &w, int targets) {
  QStringList unchecked;
  for (int i = 0; i < targets; ++i) {
    const char *name = window::SightChecks::kNames[std::size_t(i)];
    if (Figures(w, name) && Figures(w, name)->text.text().endsWith("sin comprobar"))
      unchecked << name;
  }
  if (unchecked.isEmpty())
    return "; la más débil, ";
  const QString last = unchecked.takeLast();
  const QString names = unchecked.isEmpty() ? last : unchecked.join(", ") + " y " + last;
  return "; en " + names + ", que las demás no comprueban, pasa casi sin verse";
}

} // namespace

class CheckPointsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void noneAtStartAndNothingChanges() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QAction *none = f.features->Action("CheckPoints0");
    QVERIFY(none && none->isChecked());
    QStringList choices;
    for (const QAction *a : none->actionGroup()->actions())
      choices << a->text();
    QCOMPARE(choices, QStringList({"&Ninguno", "&D", "D &y E"}));
    QVERIFY(none->actionGroup()->isExclusive());
    // Nothing of them after a recompute: no marker, no figure, no line, no copy lines.
    w.MoveAlfa->setFocus();
    QTest::keyClick(w.MoveAlfa, Qt::Key_Down);
    for (const char *name : {"D", "E"})
      QVERIFY(!Marker(w, name)->isVisible());
    for (const char *name : {"A", "B", "C", "D", "E"})
      QVERIFY(!Figures(w, name));
    QCOMPARE(w.Canvas().Figure().size(), std::size_t(5)); // the base lines and sights only
    QVERIFY(HintLines(w).filter("visuales").isEmpty());
    const auto copied = CopiedResults(f);
    QVERIFY(copied.count("XP"));
    QVERIFY(!copied.count("XD") && !copied.count("r A"));
  }

  // With D: four sights, one redundancy; with D and E: two. Back to none: as at start.
  void redundancyAddsUpToTheSightsBeyondThree_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QStringList>("copied");
    QTest::newRow("D") << 1 << 1.0 << "4 visuales: un error puede detectarse, pero no localizarse"
                       << QStringList({"XD", "YD", "r D", "desplazamiento D"});
    QTest::newRow("D y E") << 2 << 2.0 << "5 visuales: un error puede detectarse y localizarse"
                           << QStringList({"XD", "YD", "XE", "YE", "r E", "desplazamiento E"});
  }
  void redundancyAddsUpToTheSightsBeyondThree() {
    QFETCH(int, choice);
    QFETCH(double, sum);
    QFETCH(QString, says);
    QFETCH(QStringList, copied);
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(ChooseCheckPoints(f, choice));
    QVERIFY(f.features->Action(qPrintable(QString("CheckPoints%1").arg(choice)))->isChecked());
    QVERIFY(Marker(w, "D")->isVisible());
    QCOMPARE(Marker(w, "E")->isVisible(), choice == 2);
    QCOMPARE(w.findChild<QWidget *>("TagsE")->isVisible(), choice == 2);
    // D's tags hold only their own rectangles: its coordinates' tag is a control that a
    // dragged point cannot be dropped on; the gap between it and the letter is the bare
    // surface.
    const QPoint d = Marker(w, "D")->pos();
    QCOMPARE(w.ControlAt(d + QPoint(45, 15)), w.findChild<QWidget *>("TagsD"));
    QCOMPARE(w.ControlAt(d + QPoint(33, 40)), nullptr);

    const auto values = CopiedResults(f);
    for (const QString &name : copied)
      QVERIFY2(values.count(name) && !values.at(name).isEmpty(), qPrintable(name));
    QCOMPARE(values.at("XD"), QString::number(Marker(w, "D")->x()));
    QVERIFY2(std::abs(RedundancySum(values) - sum) < 0.03,
             qPrintable(QString::number(RedundancySum(values))));
    // The line below the station says what the sights can do, and names the weakest or
    // those the others do not check.
    const QStringList line = HintLines(w).filter(says);
    QCOMPARE(line.size(), 1);
    QVERIFY2(line.front().contains(says + ExpectedExceptions(w, 3 + choice)),
             qPrintable(line.front()));
    // Each target's figures beside it, in its class's colour.
    for (int i = 0; i < 3 + choice; ++i) {
      const char *name = window::SightChecks::kNames[std::size_t(i)];
      const TCanvas::TextMark *figures = Figures(w, name);
      QVERIFY(figures);
      const double r = values.at(QString("r ") + name).toDouble();
      QVERIFY2(figures->text.text().startsWith(QString("r %1").arg(r, 0, 'f', 2)),
               qPrintable(figures->text.text()));
      QCOMPARE(figures->color, window::CheckColour(compute::CheckOf(r)));
      // Painted there, in that colour, over the sights.
      QVERIFY2(CountPixels(f.Grab(), figures->area, figures->color) > 20, name);
    }

    QVERIFY(ChooseCheckPoints(f, 0));
    QVERIFY(!Marker(w, "D")->isVisible());
    QVERIFY(!Figures(w, "A"));
    QVERIFY(HintLines(w).filter("visuales").isEmpty());
    QCOMPARE(w.Canvas().Figure().size(), std::size_t(5));
    QVERIFY(f.messages.empty());
  }

  // With D and E as they stand at start, E's sight has r 0.06: some of a blunder in it
  // would show (its test has figures), but not 0.10 of it, and the window says it is not
  // checked as the field data's free station says it, in the same red and words; the
  // others are well checked.
  void aSightBelowOneTenthIsNotChecked() {
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(ChooseCheckPoints(f, 2));
    const auto values = CopiedResults(f);
    const double r = values.at("r E").toDouble();
    QVERIFY2(r >= 0.01 && r < 0.10, qPrintable(values.at("r E")));
    QVERIFY(!values.at("desplazamiento E").isEmpty());
    const TCanvas::TextMark *figures = Figures(w, "E");
    QVERIFY(figures);
    QVERIFY2(figures->text.text().endsWith(" px · sin comprobar"),
             qPrintable(figures->text.text()));
    QCOMPARE(window::CheckWords(compute::SightCheck::NotChecked), QString("sin comprobar"));
    QCOMPARE(figures->color, kNotChecked);
    QCOMPARE(kNotChecked, window::SightColour(window::SightVerdict::NotChecked));
    QVERIFY(SightDrawnIn(f, Marker(w, "E")->pos(), kNotChecked));
    for (const char *name : {"A", "B", "C", "D"}) {
      QVERIFY2(Figures(w, name)->text.text().endsWith(" · bien comprobada"), name);
      QCOMPARE(Figures(w, name)->color, kWell);
    }
    QVERIFY2(!HintLines(w)
                  .filter("5 visuales: un error puede detectarse y localizarse; en E, que "
                          "las demás no comprueban, pasa casi sin verse")
                  .isEmpty(),
             qPrintable(HintLines(w).join('|')));
  }

  // C dragged beside the floating panel: its figures go to the other side of it, where
  // they can be read, and the others stay clear of the panel too; E by the notes strip
  // keeps its figures on the surface.
  void figuresClearOfTheFloatingPanel() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(ChooseCheckPoints(f, 2));
    const QRect panel = w.Panel2->geometry();
    const QPoint besidePanel(panel.left() - 50, panel.top() + 60);
    Drag(f, w.C, besidePanel, 1, [] {});
    QCOMPARE(w.C->pos(), besidePanel);
    for (int i = 0; i < 5; ++i) {
      const char *name = window::SightChecks::kNames[std::size_t(i)];
      const TCanvas::TextMark *figures = Figures(w, name);
      QVERIFY2(figures, name);
      QVERIFY2(!figures->area.intersects(panel), name);
      QVERIFY2(CountPixels(f.Grab(), figures->area, figures->color) > 20, name);
    }
    QVERIFY(Figures(w, "C")->area.right() < w.C->x());

    // E just above the notes strip: its figures stay on the surface, above the strip.
    const QRect strip = w.Memo1->geometry();
    TShape *e = Marker(w, "E");
    const QPoint aboveStrip(260, strip.top() - 20);
    Drag(f, e, aboveStrip, 1, [] {});
    QCOMPARE(e->pos(), aboveStrip);
    const TCanvas::TextMark *figures = Figures(w, "E");
    QVERIFY(figures);
    QVERIFY2(!figures->area.intersects(strip) && w.rect().contains(figures->area),
             qPrintable(QString("%1 %2").arg(figures->area.y()).arg(strip.top())));
    QVERIFY(CountPixels(f.Grab(), figures->area, figures->color) > 20);
  }

  // D a few pixels from A: the two share the one check, and B and C, which alone fix
  // the station across them, are hardly checked at all.
  void dBesideASharesItsCheck() {
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(ChooseCheckPoints(f, 1));
    TShape *d = Marker(w, "D");
    QVERIFY(Figures(w, "D"));
    QString lastFigures = Figures(w, "D")->text.text();
    int changes = 0;
    Drag(f, d, w.A->pos() + QPoint(2, 6), 4, [&] {
      // Redrawn at every step: the figures beside D go with it.
      QVERIFY(Figures(w, "D"));
      QCOMPARE(Figures(w, "D")->area.topLeft(), d->pos() + QPoint(40, 46));
      changes += Figures(w, "D")->text.text() != lastFigures;
      lastFigures = Figures(w, "D")->text.text();
    });
    QVERIFY(changes >= 3);
    const auto values = CopiedResults(f);
    const double rA = values.at("r A").toDouble(), rD = values.at("r D").toDouble();
    QVERIFY2(std::abs(rA - 0.5) < 0.1 && std::abs(rD - 0.5) < 0.1,
             qPrintable(QString("%1 %2").arg(rA).arg(rD)));
    for (const char *name : {"r B", "r C"})
      QVERIFY2(values.at(name).toDouble() < 0.05, qPrintable(values.at(name)));
    // The colours say it: B's and C's sights not checked, A's and D's well checked.
    QVERIFY(SightDrawnIn(f, w.B->pos(), kNotChecked));
    QVERIFY(SightDrawnIn(f, w.C->pos(), kNotChecked));
    QVERIFY(SightDrawnIn(f, d->pos(), kWell));
    QVERIFY(Figures(w, "A") && Figures(w, "B"));
    QCOMPARE(Figures(w, "B")->color, kNotChecked);
    QCOMPARE(Figures(w, "A")->color, kWell);
    // B and C, below r 0.10, are not checked, as their figures say, and are excepted from
    // the promise that an error shows, by name.
    for (const char *name : {"B", "C"})
      QVERIFY2(Figures(w, name)->text.text().endsWith("sin comprobar"), name);
    QVERIFY2(!HintLines(w)
                  .filter("; en B y C, que las demás no comprueban, pasa casi sin verse")
                  .isEmpty(),
             qPrintable(HintLines(w).join('|')));
    QVERIFY(f.messages.empty());
  }

  // With the ellipse shown: the ellipse of all five sights drawn solid within the
  // three-point one, which is drawn dashed at the same magnification.
  // A drag step asks the window to repaint only what changed, each line, text and tag in
  // pieces: the window must show after every step what a fresh paint of it gives, with the
  // ellipse and D and E shown and every sight, figure and hint moving.
  void dragStepsLeaveNothingBehind() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    QVERIFY(ChooseCheckPoints(f, 2));
    f.ShownRepaintedWhole(); // from a window painted whole
    for (TShape *point : {w.B, Marker(w, "D")}) {
      const QPoint start = point->geometry().center();
      f.Press(start);
      for (const QPoint by : {QPoint(7, 3), QPoint(19, 11), QPoint(-23, 30), QPoint(40, -12)}) {
        f.Move(start + by);
        QApplication::processEvents();
        const QImage shown = f.Shown();
        QCOMPARE(shown, f.ShownRepaintedWhole());
      }
      f.Release(start + QPoint(40, -12));
    }
    QVERIFY(Figures(w, "D")); // the figures were drawn
  }

  void ellipseOfAllSightsWithinTheThreePointOne() {
    WindowFixture f;
    TForm1 &w = *f.form;
    ChangeAlfaAndBack(f);
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    const std::size_t threePointSegments = w.Canvas().Figure().size();
    QVERIFY(ChooseCheckPoints(f, 2));
    // The three-point ellipse as the window draws it alone.
    compute::FieldInput in = window::ErrorEllipse::FieldInputOf(
        {w.A->Left(), w.A->Top(), w.B->Left(), w.B->Top(), w.C->Left(), w.C->Top(),
         static_cast<long double>(w.MoveAlfa->Position()),
         static_cast<long double>(w.MoveBeta->Position())});
    const compute::FieldSolution s = compute::SolveFieldResection(in);
    QCOMPARE(s.failure, compute::FieldFailure::None);
    const compute::ErrorEllipse e = compute::StationErrorEllipse(
        s.station, 0.1L * std::numbers::pi_v<long double> / 200, compute::AngleUnit::Grads);
    const double factor = window::FieldPlan::Magnification(double(e.semiMajor95),
                                                           window::ErrorEllipse::kWantedSemiMajor);
    const double a = double(e.semiMajor95) * factor, b = double(e.semiMinor95) * factor;
    const double azimuth = double(e.azimuth) * std::numbers::pi / 200;
    const QPointF u(std::sin(azimuth), -std::cos(azimuth)), v(-u.y(), u.x());
    const QPointF centre(w.P->pos());
    int inner = 0, onOuter = 0, cyan = 0, outerBreaks = 0;
    QPoint lastOuterEnd;
    for (const TCanvas::Segment &seg : w.Canvas().Figure()) {
      if (seg.color != kCyan)
        continue;
      ++cyan;
      const QPointF s0 = QPointF(seg.from) - centre;
      if (std::hypot(QPointF::dotProduct(s0, u) / a, QPointF::dotProduct(s0, v) / b) > 0.9) {
        outerBreaks += seg.from != lastOuterEnd;
        lastOuterEnd = seg.to;
      }
      const QPointF d = QPointF(seg.to) - centre;
      const double along = QPointF::dotProduct(d, u), across = QPointF::dotProduct(d, v);
      const double k = std::hypot(along / (a + 1), across / (b + 1));
      QVERIFY2(k <= 1, qPrintable(QString("%1,%2: %3").arg(seg.to.x()).arg(seg.to.y()).arg(k)));
      inner += std::hypot(along / a, across / b) < 0.85;
      onOuter += std::hypot(along / a, across / b) > 0.9;
    }
    QVERIFY2(inner > 10 && onOuter > 10, qPrintable(QString("%1 %2").arg(inner).arg(onOuter)));
    QVERIFY(w.Canvas().Figure().size() > threePointSegments);
    QVERIFY(!HintLines(w).filter("a trazos").isEmpty());
    // Dashed: the outer one is pieces that do not join.
    QVERIFY(cyan > 20);
    QVERIFY2(outerBreaks > 8, qPrintable(QString::number(outerBreaks)));
    QVERIFY(f.messages.empty());
  }

  // A (100, 150), B (300, 90), Max 400, beta 30, alfa 200: the routine's guards put P on A, far
  // from the exact station. No figures round it, and the hint block says why.
  void noFiguresRoundAStationOffTheExactOne() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(ChooseCheckPoints(f, 2));
    SetFigureWithMax400(f, 200);
    if (QTest::currentTestFailed())
      return;
    const QStringList lines = HintLines(w);
    QVERIFY2(lines.contains("Sin cifras de comprobación: no serían las de la estación dibujada"),
             qPrintable(lines.join('|')));
    QVERIFY(lines.filter("visuales").isEmpty());
    for (const char *name : {"A", "B", "C", "D", "E"})
      QVERIFY(!Figures(w, name));
    // The points still show; the copy has their coordinates and no figures.
    QVERIFY(Marker(w, "D")->isVisible() && Marker(w, "E")->isVisible());
    const auto copied = CopiedResults(f);
    QVERIFY(copied.count("XE"));
    QVERIFY(!copied.count("r A"));
    // Alfa back to 50, where P is the exact station: the figures again.
    QTest::keyClick(w.MoveAlfa, Qt::Key_Home);
    for (int i = 0; i < 50; ++i)
      QTest::keyClick(w.MoveAlfa, Qt::Key_Down);
    QVERIFY2(!HintLines(w).filter("5 visuales").isEmpty(), qPrintable(HintLines(w).join('|')));
    QVERIFY(f.messages.empty());
  }

  // Escape and the right button end a drag of a check point with no drop: the point
  // stays where the last move put it, the figures with it, and the pointer moves it no
  // more.
  void dragOfACheckPointAbandoned_data() {
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QPoint>("by"); // to where its figures have room below its tags
    QTest::newRow("D, Escape") << "D" << true << QPoint(-60, 40);
    QTest::newRow("E, Escape") << "E" << true << QPoint(30, 40);
    QTest::newRow("E, right button") << "E" << false << QPoint(30, 40);
  }
  void dragOfACheckPointAbandoned() {
    QFETCH(QString, point);
    QFETCH(bool, escape);
    QFETCH(QPoint, by);
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(ChooseCheckPoints(f, 2));
    TShape *marker = Marker(w, qPrintable(point));
    int drops = 0;
    w.OnDragDrop = [&](QWidget *source, int x, int y) {
      ++drops;
      w.FormDragDrop(source, x, y);
    };
    const QPoint start = marker->pos(), to = start + by;
    f.Press(start + QPoint(2, 2));
    f.Move(to);
    QCOMPARE(marker->pos(), to);
    QVERIFY(Figures(w, qPrintable(point)));
    QCOMPARE(Figures(w, qPrintable(point))->area.topLeft(), to + QPoint(40, 46));
    if (escape)
      QTest::keyClick(marker, Qt::Key_Escape);
    else
      f.Release(to, Qt::RightButton);
    QVERIFY(!QGuiApplication::overrideCursor());
    f.Move(to + QPoint(50, 20));
    f.Release(to + QPoint(50, 20));
    QCOMPARE(drops, 0);
    QCOMPARE(marker->pos(), to);
    const auto copied = CopiedResults(f);
    QCOMPARE(copied.at("X" + point), QString::number(to.x()));
    QCOMPARE(copied.at("Y" + point), QString::number(to.y()));
    QVERIFY(f.messages.empty());
  }
};

QTEST_MAIN(CheckPointsTest)
#include "check_points_test.moc"
