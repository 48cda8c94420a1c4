// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An event storm: random user actions on the real window, with the window's invariants
// checked after every one. Seeded, so a failure can be replayed:
//   STORM_SEED=<n> STORM_ACTIONS=<count> storm_test
// (defaults: seed 1, 1500 actions).

#include "compute/fp_error.h"
#include "compute/resection.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <random>

namespace {

int EnvInt(const char *name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

const char *const kValueLabels[] = {"AB", "BC",   "AZBC", "AZBA", "LI",
                                    "AP", "AZAP", "ANG",  "XP",   "YP"};

} // namespace

class StormTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void randomActionsKeepTheWindowSound() {
    const int seed = EnvInt("STORM_SEED", 1);
    const int actions = EnvInt("STORM_ACTIONS", 1500);
    qInfo("storm: seed %d, %d actions", seed, actions);
    WindowFixture f;
    TForm1 &w = *f.form;
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto randomPoint = [&] { return QPoint(pick(-60, 860), pick(-60, 630)); };
    const QStringList spinTexts = {"",  "-",   "abc", "2147483647", "-2147483648", "99999999999",
                                   "0", "400", "20",  "-5",         "+3",          "1e3"};
    const QRegularExpression number("^-?[0-9]+\\.[0-9]{2}$");
    TShape *const markers[] = {w.A, w.B, w.C, w.P};

    for (int i = 0; i < actions; ++i) {
      const int kind = pick(0, 9);
      QString what;
      switch (kind) {
      case 0:
      case 1:
      case 2: { // drag a marker
        TShape *m = markers[pick(0, 3)];
        const QPoint start = m->geometry().center();
        what = QString("drag %1 from %2,%3").arg(m->objectName()).arg(start.x()).arg(start.y());
        if (!w.ClientRect().contains(start))
          break;
        f.Press(start);
        QPoint at = start;
        for (int k = pick(1, 4); k > 0; --k) {
          at = randomPoint();
          f.Move(at);
        }
        const int end = pick(0, 9);
        what += QString(" to %1,%2 end %3").arg(at.x()).arg(at.y()).arg(end);
        if (end == 0) {
          QTest::keyClick(m, Qt::Key_Escape);
          f.Release(at);
        } else if (end == 1) {
          f.Release(at, Qt::RightButton);
          f.Release(at);
        } else {
          f.Release(at);
        }
        break;
      }
      case 3: { // a track bar
        TTrackBar *bar = pick(0, 1) ? w.MoveAlfa : w.MoveBeta;
        if (pick(0, 1)) {
          bar->SetPosition(pick(-5, std::min(bar->Max(), 100000) + 5));
        } else {
          bar->setFocus();
          const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home,
                                  Qt::Key_End};
          QTest::keyClick(bar, keys[pick(0, 4)]);
        }
        what = QString("track bar %1 at %2").arg(bar->objectName()).arg(bar->Position());
        break;
      }
      case 4: { // the spin box, pasted or typed
        const QString text = spinTexts[pick(0, int(spinTexts.size()) - 1)];
        what = "spin " + text;
        if (pick(0, 1)) {
          w.SpinEdit1->SetText(text);
        } else {
          auto *edit = w.SpinEdit1->findChild<QLineEdit *>();
          edit->selectAll();
          QTest::keyClicks(edit, text);
        }
        break;
      }
      case 5: { // typing into an angle box
        TEdit *box = pick(0, 1) ? w.ALFA : w.BETA;
        QString keys;
        for (int k = pick(1, 4); k > 0; --k)
          keys += QString("0123456789-.ex")[pick(0, 13)];
        what = "type " + keys;
        QTest::keyClicks(box, keys);
        break;
      }
      case 6: { // drag the panel by its title bar
        const QPoint grab = w.Panel3->mapTo(&w, QPoint(30, 10));
        what = "panel";
        if (!w.ClientRect().contains(grab) || w.ControlAt(grab) != w.Panel2)
          break;
        f.Press(grab);
        f.Move(randomPoint());
        f.Release(randomPoint());
        break;
      }
      case 7: // help shown or hidden
        what = "help";
        if (w.BitBtn4->isVisible() && pick(0, 1))
          w.BitBtn4->click();
        else
          w.BitBtn3->click();
        break;
      case 8: // scroll
        what = "scroll";
        if (!w.HorzScrollBar()->isHidden())
          w.HorzScrollBar()->setValue(pick(0, w.HorzScrollBar()->maximum()));
        if (!w.VertScrollBar()->isHidden())
          w.VertScrollBar()->setValue(pick(0, w.VertScrollBar()->maximum()));
        break;
      default: // hover
        what = "hover";
        f.Move(randomPoint());
        break;
      }
      QCoreApplication::processEvents();
      const QString where = QString("action %1 (%2), seed %3").arg(i).arg(what).arg(seed);

      QVERIFY2(!QGuiApplication::overrideCursor(), qPrintable(where)); // no drag left over
      for (const QLabel *label : w.findChildren<QLabel *>()) {
        const QString t = label->text().toLower();
        QVERIFY2(!t.contains("nan") && !t.contains("inf"), qPrintable(where + " " + t));
      }
      const bool recomputed = f.Text("AB") != "AB";
      for (const char *name : kValueLabels) {
        const QString t = f.Text(name);
        QVERIFY2(number.match(t).hasMatch() || (!recomputed && t == name),
                 qPrintable(where + ": " + name + " reads " + t));
      }
      if (!recomputed)
        continue;
      const compute::ResectionInput in{w.A->Left(),
                                       w.A->Top(),
                                       w.B->Left(),
                                       w.B->Top(),
                                       w.C->Left(),
                                       w.C->Top(),
                                       (long double)w.MoveAlfa->Position(),
                                       (long double)w.MoveBeta->Position()};
      try {
        const compute::ResectionResult r = compute::SolveResection(in);
        const QPoint station(compute::RoundToInt32(r.XP), compute::RoundToInt32(r.YP));
        QVERIFY2(w.P->pos() == station, qPrintable(where + QString(": P at %1,%2, station %3,%4")
                                                               .arg(w.P->Left())
                                                               .arg(w.P->Top())
                                                               .arg(station.x())
                                                               .arg(station.y())));
      } catch (const compute::FloatingPointError &) {
        QVERIFY2(!f.messages.empty(), qPrintable(where + ": a failure was not reported"));
      }
    }
  }
};

QTEST_MAIN(StormTest)
#include "storm_test.moc"
