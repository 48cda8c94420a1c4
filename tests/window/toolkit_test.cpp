// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the control layer does differently from plain Qt, each shown once: change events,
// track bar and spin box semantics, the error report at the delivery point, auto-scroll.

#include "compute/fp_error.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/spin_edit.h"
#include "toolkit/track_bar.h"
#include "window_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>

using namespace toolkit;

namespace {

// What the surface was asked to paint since `painted` was last emptied.
struct PaintRecorder : QObject {
  QRegion painted;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint)
      painted += static_cast<QPaintEvent *>(e)->region();
    return false;
  }
};

} // namespace

class ToolkitTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void settingTheSameTextRaisesNoChangeEvent() {
    TForm form;
    TEdit edit(&form, "50");
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.SetText("50");
    QCOMPARE(changes, 0);
    edit.SetText("51");
    QCOMPARE(changes, 1);
  }

  void trackBarIgnoresAMaximumBelowItsMinimum() {
    TForm form;
    TTrackBar bar(&form, 0, 100, 50);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.SetMax(-1);
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 100);
    QCOMPARE(bar.Position(), 50);
    QCOMPARE(changes, 0);
    bar.SetMax(20); // pulls the position in, with its change event
    QCOMPARE(bar.Position(), 20);
    QCOMPARE(changes, 1);
    bar.SetMax(400); // a higher maximum never moves the thumb
    QCOMPARE(bar.Position(), 20);
    QCOMPARE(changes, 1);
  }

  // Ticks at every unit, but never more than the bar has pixels: a maximum of two
  // billion must paint at once rather than hang.
  void trackBarWithAHugeRangePaints() {
    TForm form;
    TTrackBar bar(&form, 0, 100, 50);
    bar.resize(41, 145);
    QVERIFY(!bar.grab().isNull());
    QCOMPARE(bar.tickInterval(), 1);
    bar.SetMax(std::numeric_limits<int>::max());
    QVERIFY(!bar.grab().isNull());
    QVERIFY(bar.tickInterval() >= std::numeric_limits<int>::max() / 145);
  }

  void spinValueIsItsTextAsAWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "20" << 20;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lone minus") << "-" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("two signs") << "+-7" << 0;
    QTest::newRow("beyond 32 bits") << "99999999999" << 0;
    QTest::newRow("decimal") << "2.5" << 0;
  }
  void spinValueIsItsTextAsAWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    TForm form;
    TSpinEdit spin(&form, 0, 0, 100);
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    spin.SetText(text);
    QCOMPARE(spin.Value(), value);
    QCOMPARE(changes, 1); // every text, a number or not, is reported
  }

  // The Up and Down keys step from the value the text reads as; with both bounds 0 there
  // are none but the 32-bit ends, where a step stops instead of wrapping.
  void spinStepsWithinItsBounds_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("unbounded up") << 0 << 0 << "1000" << int(Qt::Key_Up) << "1001";
    QTest::newRow("unbounded below zero") << 0 << 0 << "0" << int(Qt::Key_Down) << "-1";
    QTest::newRow("at the top end") << 0 << 0 << "2147483647" << int(Qt::Key_Up) << "2147483647";
    QTest::newRow("at the bottom end")
        << 0 << 0 << "-2147483648" << int(Qt::Key_Down) << "-2147483648";
    QTest::newRow("bounded") << 1 << 10 << "10" << int(Qt::Key_Up) << "10";
    QTest::newRow("bounded from below") << 1 << 10 << "-5" << int(Qt::Key_Up) << "1";
    QTest::newRow("from a text that is no number") << 0 << 0 << "x" << int(Qt::Key_Up) << "1";
  }
  void spinStepsWithinItsBounds() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, after);
    TForm form;
    TSpinEdit spin(&form, minValue, maxValue, 5);
    spin.SetText(text);
    QTest::keyClick(&spin, Qt::Key(key));
    QCOMPARE(spin.Text(), after);
  }

  // A handler that sets an edit's text runs the edit's change handler nested; an error
  // there is reported at that nested event, and the outer handler goes on.
  void errorIsReportedAtTheNestedDeliveryPoint() {
    std::vector<std::string> messages;
    const ErrorReporter previous =
        SetErrorReporter([&](const std::string &m) { messages.push_back(m); });
    TForm form;
    TEdit edit(&form, "a");
    TBitBtn button(&form, "go");
    bool wentOn = false;
    edit.OnChange = [] {
      throw compute::FloatingPointError(compute::FloatingPointFault::DivisionByZero);
    };
    button.OnClick = [&] {
      edit.SetText("b");
      wentOn = true;
      throw compute::FloatingPointError(compute::FloatingPointFault::Overflow);
    };
    button.click();
    SetErrorReporter(previous);
    QVERIFY(wentOn);
    QCOMPARE(messages.size(), std::size_t(2));
    QCOMPARE(messages[0], std::string("Floating point division by zero"));
    QCOMPARE(messages[1], std::string("Floating point overflow"));
  }

  // The default report: a critical box titled with the program's name whose text is
  // the message and a full stop. The box is closed as soon as it shows.
  void defaultReportIsACriticalBoxWithAFullStop() {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      box->accept();
    });
    ReportError("Invalid floating point operation");
    QCOMPARE(title, QString("Intersección Inversa"));
    QCOMPARE(text, QString("Invalid floating point operation."));
    QCOMPARE(icon, QMessageBox::Critical);
  }

  // The figure asks the surface to paint where it draws and, cleared, where it was: a
  // polyline of short pieces and a picture, each pixel of them in a painted region.
  void canvasRepaintsWhereItsPolylineAndPictureAre() {
    TForm form;
    form.resize(300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PaintRecorder recorder;
    form.installEventFilter(&recorder);
    QPolygon zigzag;
    for (int i = 0; i <= 30; ++i)
      zigzag << QPoint(20 + 8 * i, i % 2 ? 40 : 52);
    QPixmap picture(12, 9);
    picture.fill(Qt::blue);
    auto covered = [&] {
      for (QPoint p : zigzag)
        if (!recorder.painted.contains(p))
          return false;
      return recorder.painted.contains(QRect(100, 120, 12, 9));
    };
    for (bool clearing : {false, true}) {
      recorder.painted = QRegion();
      if (clearing) {
        form.Canvas().Clear();
      } else {
        form.Canvas().Pen.Color = Qt::red;
        form.Canvas().Polyline(zigzag);
        form.Canvas().Draw(QPoint(100, 120), picture);
      }
      QTRY_VERIFY(covered());
    }
    QVERIFY(form.Canvas().Figure().empty() && form.Canvas().Pictures().empty());
    // Painted as drawn before the clearing, and nothing after it.
    QCOMPARE(CountPixels(form.grab().toImage(), form.rect(), Qt::blue), 0);
    form.Canvas().Draw(QPoint(100, 120), picture);
    form.Canvas().Polyline(zigzag);
    const QImage image = form.grab().toImage();
    QCOMPARE(CountPixels(image, form.rect(), Qt::blue), 12 * 9);
    QVERIFY(CountPixels(image, QRect(20, 40, 241, 13), Qt::red) > 200);
  }

  // A long line drawn as a polyline (a sight) is asked for as its polyline's box, and so
  // again when it goes: each of its pixels in a painted region both times, beside a long
  // line drawn by LineTo (asked in pieces).
  void canvasRepaintsWhereALongPolylineWasWhenCleared() {
    TForm form;
    form.resize(300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PaintRecorder recorder;
    form.installEventFilter(&recorder);
    const QPoint from(10, 180), to(290, 15), lineFrom(20, 20), lineTo(280, 170);
    auto covered = [&] {
      for (int i = 0; i <= 100; ++i)
        if (!recorder.painted.contains(from + (to - from) * i / 100) ||
            !recorder.painted.contains(lineFrom + (lineTo - lineFrom) * i / 100))
          return false;
      return true;
    };
    for (bool clearing : {false, true}) {
      recorder.painted = QRegion();
      if (clearing) {
        form.Canvas().Clear();
      } else {
        form.Canvas().Pen.Color = Qt::red;
        form.Canvas().Polyline(QPolygon({from, to}));
        form.Canvas().MoveTo(lineFrom.x(), lineFrom.y());
        form.Canvas().LineTo(lineTo.x(), lineTo.y());
      }
      QTRY_VERIFY(covered());
    }
    QCOMPARE(CountPixels(form.grab().toImage(), form.rect(), Qt::red), 0);
  }

  // A text of the figure: painted over the lines on the surface's colour, in its own
  // colour, where the surface was asked to paint; found by its name; gone when the figure
  // is cleared, and the surface asked to paint where it was.
  void canvasTextPaintedOverTheLinesAndCleared() {
    TForm form;
    form.resize(300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PaintRecorder recorder;
    form.installEventFilter(&recorder);
    const toolkit::PlainText text("r 0.41 · 4.1 px", form.font());
    const QColor green(0, 120, 0);
    form.Canvas().Pen.Color = Qt::red;
    form.Canvas().MoveTo(20, 60);
    form.Canvas().LineTo(280, 60);
    form.Canvas().Text("Figures", QPoint(40, 52), text, green);
    const TCanvas::TextMark *mark = form.Canvas().TextNamed("Figures");
    QVERIFY(mark && !form.Canvas().TextNamed("Other"));
    const QRect area = mark->area;
    QCOMPARE(area.topLeft(), QPoint(40, 52));
    QVERIFY(area.width() >= 40 && area.contains(QPoint(50, 60)));
    QTRY_VERIFY(recorder.painted.contains(area));
    QImage image = form.grab().toImage();
    QVERIFY(CountPixels(image, area, green) > 10);
    // The line beneath the text is hidden by its background; beside it, it shows.
    QCOMPARE(CountPixels(image, area, Qt::red), 0);
    QVERIFY(CountPixels(image, QRect(20, 59, 15, 3), Qt::red) > 10);

    recorder.painted = QRegion();
    form.Canvas().Clear();
    QVERIFY(form.Canvas().Texts().empty());
    QTRY_VERIFY(recorder.painted.contains(area));
    image = form.grab().toImage();
    QCOMPARE(CountPixels(image, area, green), 0);
  }

  // A figure laid out glyph by glyph spans what Qt's own layout of it spans, and is drawn
  // there; a text with a character the font lacks is laid out by Qt, which finds it
  // elsewhere, as wide as Qt makes it.
  void plainTextIsLaidOutAsQtLaysItOut_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("figures") << QString("r 0,45 · 12,3 px");
    QTest::newRow("not checked") << QString("r 0.00 · sin comprobar");
    QTest::newRow("a character of another script") << QString("r 0,45 · 龍");
  }
  void plainTextIsLaidOutAsQtLaysItOut() {
    QFETCH(QString, text);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    const toolkit::PlainText laid(text, font);
    QCOMPARE(laid.text(), text);
    QStaticText shaped(text);
    shaped.prepare(QTransform(), font);
    QVERIFY2(
        std::abs(laid.size().width() - shaped.size().width()) <= 1.0,
        qPrintable(QString("%1 against %2").arg(laid.size().width()).arg(shaped.size().width())));
    QCOMPARE(laid.size().height(), QFontMetricsF(font).height());

    QImage image(QSize(200, 30), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    laid.Draw(painter, QPointF(10, 5));
    painter.end();
    const QRect area = QRectF(QPointF(10, 5), laid.size()).toAlignedRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        (area.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside) +=
            qGray(image.pixel(x, y)) < 128;
    QVERIFY(inside > 20);
    QCOMPARE(outside, 0);
  }

  // The wheel over the bare surface scrolls it where it has a scroll bar: a notch down,
  // three lines of 8 pixels; with Shift, or a wheel turned across, sideways. Where the
  // surface has no bar the event goes on, to the window's parent as Qt would.
  void wheelScrollsTheSurface_data() {
    QTest::addColumn<QPoint>("turned"); // eighths of a degree, as the wheel gives them
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("scrolled");
    QTest::newRow("a notch down") << QPoint(0, -120) << false << QPoint(0, 24);
    QTest::newRow("two notches down") << QPoint(0, -240) << false << QPoint(0, 48);
    QTest::newRow("a notch down with Shift") << QPoint(0, -120) << true << QPoint(24, 0);
    QTest::newRow("turned across") << QPoint(-120, 0) << false << QPoint(24, 0);
    QTest::newRow("a fine wheel's eighth of a notch") << QPoint(0, -15) << false << QPoint(0, 3);
    QTest::newRow("up at the top") << QPoint(0, 120) << false << QPoint(0, 0);
  }
  void wheelScrollsTheSurface() {
    QFETCH(QPoint, turned);
    QFETCH(bool, shift);
    QFETCH(QPoint, scrolled);
    WindowFixture f;
    TForm1 &w = *f.form;
    const QPoint bare(300, 300);
    auto wheel = [&](QPoint angle) {
      QWheelEvent e(bare, w.mapToGlobal(bare), QPoint(), angle, Qt::NoButton,
                    shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&w, &e);
      return e.isAccepted();
    };
    QVERIFY(!wheel(turned)); // no scroll bars yet: nothing scrolls
    QCOMPARE(w.A->pos(), QPoint(74, 122));
    w.P->move(1400, 1400); // past the right and the bottom edges
    QCoreApplication::processEvents();
    QVERIFY(!w.HorzScrollBar()->isHidden() && !w.VertScrollBar()->isHidden());
    QVERIFY(wheel(turned));
    QCOMPARE(QPoint(w.HorzScrollBar()->value(), w.VertScrollBar()->value()), scrolled);
    QCOMPARE(w.A->pos(), QPoint(74, 122) - scrolled); // the whole surface moved
  }

  // The wheel over "Max", over its text or its arrows, scrolls the window as it does over
  // the bare surface: the value stays, and the focus stays where it was.
  void wheelOverMaxScrollsTheWindow_data() {
    QTest::addColumn<QPoint>("at"); // in the box, from its right edge and its middle
    QTest::newRow("over its text") << QPoint(-30, 0);
    QTest::newRow("over its up arrow") << QPoint(-5, -5);
    QTest::newRow("over its down arrow") << QPoint(-5, 5);
  }
  void wheelOverMaxScrollsTheWindow() {
    QFETCH(QPoint, at);
    WindowFixture f;
    TForm1 &w = *f.form;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
    w.P->move(1400, 1400); // past the bottom edge: the window scrolls
    QCoreApplication::processEvents();
    QVERIFY(!w.VertScrollBar()->isHidden());
    const QPoint point =
        w.SpinEdit1->mapTo(&w, QPoint(w.SpinEdit1->width(), w.SpinEdit1->height() / 2) + at);
    QWidget *under = w.childAt(point);
    QVERIFY(under == w.SpinEdit1 || w.SpinEdit1->isAncestorOf(under));
    for (const int notch : {-120, 120, -120}) {
      QWheelEvent e(under->mapFrom(&w, point), w.mapToGlobal(point), QPoint(), QPoint(0, notch),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      // As the window system hands it over (sendEvent would not): Qt passes it on to the
      // parents where a control leaves it, and gives the focus to one that takes it by the
      // wheel.
      QSpontaneKeyEvent::setSpontaneous(&e);
      qApp->notify(under, &e);
    }
    QCOMPARE(w.SpinEdit1->Text(), QString("100"));
    QCOMPARE(w.VertScrollBar()->value(), 24);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
  }

  // In "Max", reached with Tab, only its arrows and Up and Down step it, by 1; Page Up and
  // Page Down do not.
  void maxStepsByOneWithItsArrowsAndUpDownAlone_data() {
    QTest::addColumn<int>("key");   // a key, or none for a click
    QTest::addColumn<int>("arrow"); // the arrow clicked: 1 up, -1 down
    QTest::addColumn<QString>("after");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "101";
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "99";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << "100";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << "100";
    QTest::newRow("up arrow") << 0 << 1 << "101";
    QTest::newRow("down arrow") << 0 << -1 << "99";
  }
  void maxStepsByOneWithItsArrowsAndUpDownAlone() {
    QFETCH(int, key);
    QFETCH(int, arrow);
    QFETCH(QString, after);
    WindowFixture f;
    TForm1 &w = *f.form;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
    for (int i = 0; i < 20 && QApplication::focusWidget() != w.SpinEdit1; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.SpinEdit1));
    if (key != 0) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    } else {
      QStyleOptionSpinBox option;
      option.initFrom(w.SpinEdit1);
      option.subControls = QStyle::SC_All;
      option.buttonSymbols = w.SpinEdit1->buttonSymbols();
      option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
      option.frame = w.SpinEdit1->hasFrame();
      const QRect button = w.SpinEdit1->style()->subControlRect(
          QStyle::CC_SpinBox, &option, arrow > 0 ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown,
          w.SpinEdit1);
      QVERIFY(!button.isEmpty());
      QTest::mouseClick(w.SpinEdit1, Qt::LeftButton, {}, button.center());
    }
    QCOMPARE(w.SpinEdit1->Text(), after);
  }

  void autoScrollComesAndGoes() {
    WindowFixture f;
    QScrollBar *bar = f.form->HorzScrollBar();
    QVERIFY(bar->isHidden());
    f.form->P->SetLeft(900);  // past the right edge
    QVERIFY(bar->isHidden()); // not in the middle of the handler that moved it
    QCoreApplication::processEvents();
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->maximum(), 900 + 5 - f.form->ClientWidth());
    // Scrolling moves every control by the same amount, the markers and the aligned ones
    // (aligned within the scrolled area) included: a click in the bar's track right of its
    // handle scrolls a page, which here is as far as it goes.
    const int page = bar->maximum();
    const QPoint memo = f.form->Memo1->pos(), panel1 = f.form->Panel1->pos();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    QTRY_COMPARE(bar->value(), page);
    QCOMPARE(f.form->A->Left(), 74 - page);
    QCOMPARE(f.form->Panel2->Left(), 608 - page);
    QCOMPARE(f.form->Panel1->pos(), panel1 - QPoint(page, 0));
    QCOMPARE(f.form->Memo1->pos(), memo - QPoint(page, 0));
    QCOMPARE(f.form->Label1->mapTo(f.form.get(), QPoint(0, 0)).x(), 8 - page);
    // The results bar spans the scrolled area, so it still covers the window's width.
    QVERIFY(f.form->Panel1->geometry().right() >= f.form->ClientWidth() - 1);
    f.form->P->SetLeft(200 - page); // back inside: the bar goes and the surface scrolls back
    QCoreApplication::processEvents();
    QVERIFY(bar->isHidden());
    QCOMPARE(f.form->A->Left(), 74);
    QCOMPARE(f.form->Panel1->pos(), panel1);
    QCOMPARE(f.form->Memo1->pos(), QPoint(0, f.form->ClientHeight() - f.form->Memo1->height()));
    // Below the top of the memo brings the vertical bar.
    QVERIFY(f.form->VertScrollBar()->isHidden());
    f.form->P->SetTop(f.form->Memo1->y());
    QCoreApplication::processEvents();
    QVERIFY(!f.form->VertScrollBar()->isHidden());
  }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
