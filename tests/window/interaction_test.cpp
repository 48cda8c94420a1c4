// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's actions: the spin box limiting the track bars, dragging the points with the
// automatic drag, dragging the floating panel, hover colours and the help text.

#include "window_fixture.h"

#include <QLineEdit>

namespace {

// Counts the form's drag-over and drop events while passing them on to the window.
struct DragCounter {
  explicit DragCounter(TForm1 &w) {
    w.OnDragOver = [this, &w](QWidget *s, int x, int y, bool &accept) {
      ++overs;
      w.FormDragOver(s, x, y, accept);
    };
    w.OnDragDrop = [this, &w](QWidget *s, int x, int y) {
      ++drops;
      w.FormDragDrop(s, x, y);
    };
  }
  int overs = 0, drops = 0;
};

QLineEdit *SpinText(TForm1 &w) { return w.SpinEdit1->findChild<QLineEdit *>(); }

// Types over the whole selected text of the spin box, key by key.
void TypeOverSpin(TForm1 &w, const QString &keys) {
  SpinText(w)->selectAll();
  QTest::keyClicks(SpinText(w), keys);
}

} // namespace

class InteractionTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowFont(); }

  // Spin box sequences: the resulting maxima and positions of both track bars.
  void spinBoxLimitsTheTrackBars_data() {
    QTest::addColumn<QString>("pasted"); // set in one edit, or empty
    QTest::addColumn<QString>("typed");  // typed key by key over the selection, or empty
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("alfa");
    QTest::addColumn<int>("beta");
    QTest::newRow("20 pasted") << "20"
                               << "" << 20 << 20 << 20;
    QTest::newRow("20 typed") << ""
                              << "20" << 20 << 2 << 2;
    QTest::newRow("-5 typed") << ""
                              << "-5" << 0 << 0 << 0;
    QTest::newRow("cleared") << ""
                             << "" << 0 << 0 << 0;
    QTest::newRow("letters pasted") << "abc"
                                    << "" << 0 << 0 << 0;
    QTest::newRow("400 pasted") << "400"
                                << "" << 400 << 50 << 30;
    QTest::newRow("400 typed") << ""
                               << "400" << 400 << 4 << 4;
  }
  void spinBoxLimitsTheTrackBars() {
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(int, max);
    QFETCH(int, alfa);
    QFETCH(int, beta);
    WindowFixture f;
    TForm1 &w = *f.form;
    if (!typed.isEmpty())
      TypeOverSpin(w, typed);
    else
      w.SpinEdit1->SetText(pasted);
    QCOMPARE(w.MoveAlfa->Max(), max);
    QCOMPARE(w.MoveBeta->Max(), max);
    QCOMPARE(w.MoveAlfa->Position(), alfa);
    QCOMPARE(w.MoveBeta->Position(), beta);
    QCOMPARE(w.ALFA->Text(), QString::number(alfa));
    QCOMPARE(w.BETA->Text(), QString::number(beta));
    QVERIFY(f.messages.empty());
  }

  void spinStepBelowZeroIsIgnored() {
    WindowFixture f;
    TForm1 &w = *f.form;
    w.SpinEdit1->SetText("0");
    w.SpinEdit1->stepDown();
    QCOMPARE(w.SpinEdit1->Value(), -1);
    QCOMPARE(w.MoveAlfa->Max(), 0);
    QCOMPARE(w.MoveBeta->Max(), 0);
  }

  void pastedSpinValueRecomputesBetaThenAlfa() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QStringList seen; // the angle texts each recompute started from
    const auto recordingChange = [&] {
      seen << w.ALFA->Text() + "/" + w.BETA->Text();
      w.ALFAChange();
    };
    w.ALFA->OnChange = recordingChange;
    w.BETA->OnChange = recordingChange;
    w.SpinEdit1->SetText("20");
    QCOMPARE(seen, QStringList({"50/20", "20/20"}));
  }

  void trackBarMovesTheAngleAndRecomputes() {
    WindowFixture f;
    TForm1 &w = *f.form;
    w.MoveAlfa->setFocus();
    QTest::keyClick(w.MoveAlfa, Qt::Key_Down); // toward the maximum, at the bottom
    QCOMPARE(w.MoveAlfa->Position(), 51);
    QCOMPARE(w.ALFA->Text(), QString("51"));
    QVERIFY(f.Text("AP") != "AP");
  }

  // A marker follows the pointer left pixel by pixel, but right only in jumps of its
  // size, because it lies under the pointer after each accepted drag-over and refuses.
  void dragFollowsLeftEveryPixelAndRightInJumps() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.Press(QPoint(76, 124));              // on A (74,122, 6 x 6)
    QCOMPARE(w.A->pos(), QPoint(74, 122)); // the press alone moves nothing
    f.Move(QPoint(73, 124));               // off A to the left: the form takes it
    QCOMPARE(w.A->pos(), QPoint(73, 124));
    for (int x = 72; x >= 68; --x) {
      f.Move(QPoint(x, 124));
      QCOMPARE(w.A->Left(), x);
    }
    for (int step = 1; step <= 5; ++step) {
      f.Move(QPoint(68 + step, 124));
      QCOMPARE(w.A->Left(), 68); // still on A: refused
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    }
    f.Move(QPoint(74, 124));
    QCOMPARE(w.A->Left(), 74); // the sixth pixel: a jump
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    f.Release(QPoint(74, 124));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(w.A->pos(), QPoint(74, 124));
    QCOMPARE(f.Text("PA"), QString("A"));
    QCOMPARE(w.PA->pos(), QPoint(54, 124));
  }

  void releaseRightAfterAJumpGivesOneMoreDragOverAndTheDrop() {
    WindowFixture f;
    TForm1 &w = *f.form;
    DragCounter count(w);
    f.Press(QPoint(330, 76)); // on B
    f.Move(QPoint(320, 90));
    QCOMPARE(count.overs, 1);
    f.Release(QPoint(320, 90));
    QCOMPARE(count.overs, 2);
    QCOMPARE(count.drops, 1);
    QCOMPARE(w.B->pos(), QPoint(320, 90));
  }

  void releaseOverAControlGivesNoDrop() {
    WindowFixture f;
    TForm1 &w = *f.form;
    DragCounter count(w);
    f.Press(QPoint(330, 76));
    f.Move(QPoint(300, 300));
    QCOMPARE(count.overs, 1);
    // Onto the floating panel: the form hears once more, at the last place over it.
    f.Move(QPoint(650, 300));
    QCOMPARE(count.overs, 2);
    QCOMPARE(w.B->pos(), QPoint(300, 300));
    f.Release(QPoint(650, 300));
    QCOMPARE(count.overs, 2);
    QCOMPARE(count.drops, 0);
    QCOMPARE(w.B->pos(), QPoint(300, 300));
  }

  void releaseOnTheMarkerItselfGivesNoDrop() {
    WindowFixture f;
    TForm1 &w = *f.form;
    DragCounter count(w);
    f.Press(QPoint(500, 168)); // on C
    f.Move(QPoint(490, 160));
    f.Move(QPoint(492, 161)); // back onto C, which now lies under the pointer
    QCOMPARE(count.overs, 2);
    f.Release(QPoint(492, 161));
    QCOMPARE(count.drops, 0);
    QCOMPARE(w.C->pos(), QPoint(490, 160));
  }

  void escapeAndRightButtonEndTheDragWithoutDrop() {
    for (const bool escape : {true, false}) {
      WindowFixture f;
      TForm1 &w = *f.form;
      DragCounter count(w);
      f.Press(QPoint(330, 76));
      f.Move(QPoint(300, 200));
      if (escape)
        QTest::keyClick(w.B, Qt::Key_Escape);
      else
        f.Release(QPoint(300, 200), Qt::RightButton);
      QVERIFY(!QGuiApplication::overrideCursor());
      f.Move(QPoint(250, 250)); // no longer dragging
      f.Release(QPoint(250, 250));
      QCOMPARE(count.drops, 0);
      QCOMPARE(count.overs, 1);
      QCOMPARE(w.B->pos(), QPoint(300, 200));
    }
  }

  void stationCannotBeMovedForGood() {
    WindowFixture f;
    TForm1 &w = *f.form;
    w.MoveAlfa->SetPosition(55);
    const QPoint station = w.P->pos();
    f.Press(station + QPoint(2, 2));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    f.Move(station + QPoint(-40, -40));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    f.Release(station + QPoint(-40, -40));
    QCOMPARE(w.P->pos(), station);
  }

  void panelIsDraggedByBodyAndTitleButNotByItsControls() {
    WindowFixture f;
    TForm1 &w = *f.form;
    // By the title bar (Panel3 at 1,1 within the panel at 608,200).
    f.Press(QPoint(620, 210));
    f.Move(QPoint(520, 260));
    f.Release(QPoint(520, 260));
    QCOMPARE(w.Panel2->pos(), QPoint(508, 250));
    // By the body, far out of the window: no bounds.
    f.Press(QPoint(508 + 150, 250 + 40));
    f.Move(QPoint(508 + 150 + 30, 250 + 40 - 20));
    QCOMPARE(w.Panel2->pos(), QPoint(538, 230));
    f.Move(QPoint(790, 560));
    f.Release(QPoint(790, 560));
    QCOMPARE(w.Panel2->pos(), QPoint(538 + 790 - 688, 230 + 560 - 270));
    // Not by the caption "alfa".
    const QPoint before = w.Panel2->pos();
    const QPoint onCaption = w.Label15->mapTo(&w, QPoint(3, 3));
    f.Press(onCaption);
    f.Move(onCaption + QPoint(-30, -30));
    f.Release(onCaption + QPoint(-30, -30));
    QCOMPARE(w.Panel2->pos(), before);
  }

  void hoverColoursThePoints() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.Move(QPoint(76, 124)); // over A
    QCOMPARE(w.A->BrushColor(), toolkit::clRed);
    f.Move(QPoint(330, 76)); // over B; A stays red until the bare window
    QCOMPARE(w.B->BrushColor(), toolkit::clRed);
    QCOMPARE(w.A->BrushColor(), toolkit::clRed);
    f.Move(QPoint(300, 300));
    QCOMPARE(w.A->BrushColor(), toolkit::clWhite);
    QCOMPARE(w.B->BrushColor(), toolkit::clWhite);
    f.Move(QPoint(210, 448)); // P never changes colour
    QCOMPARE(w.P->BrushColor(), toolkit::clWhite);
  }

  void helpIsShownAndHidden() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    QVERIFY(w.RichEdit1->isVisible());
    QVERIFY(w.BitBtn4->isVisible());
    QCOMPARE(w.RichEdit1->geometry(), QRect(0, 26, 791, 509));
    // The panel with "Cerrar info" lies above the help.
    QCOMPARE(w.ControlAt(QPoint(700, 500 - 240)), static_cast<QWidget *>(w.Panel2));
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    QVERIFY(!w.RichEdit1->isVisible());
    QVERIFY(!w.BitBtn4->isVisible());
    QVERIFY(w.Canvas().Figure().empty()); // nothing recomputed
  }
};

QTEST_MAIN(InteractionTest)
#include "interaction_test.moc"
