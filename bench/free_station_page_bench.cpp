// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the free station's table, offscreen: a digit typed at the end of a
// direction and taken back, each key handed to the job, the station recomputed with its
// reliability and the dialog repainted; in a job of 50 targets against one of 3, in
// alternating rounds. The ratio is the median of the pairs' ratios. Each round checks
// that every keystroke did reach the results: the plan, which every recompute redraws,
// painted again, and a station shown (the baseline is a real recompute and repaint, not a
// message that no station can be had). In both jobs alike, the results' table repaints
// only the cells whose figures changed, and the plan copies its sights and marks from the
// image that holds them while none moves by 1/64 of a pixel: a digit at the end of a
// direction moves the station by micrometres.
//
// The second ratio is the keystroke that changes the picture: the digit typed right after
// the decimal point, a blunder of tenths of a grad that turns the sight red and moves the
// station, so that the plan draws its sights and marks anew at every key.
//
// Then the keystroke at a direction's end in jobs of 1000 and 10 000 targets, against the
// same keystroke at 3 in alternating rounds: its median in milliseconds and the ratio, and
// the computation alone at those sizes, which takes most of it.

#include "bench/program_look.h"
#include "fieldjob/field_job_model.h"
#include "fieldresults/free_station_reading.h"
#include "window/field/field_data_dialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// `n` targets around X 1000, Y 2000 at 150 to 450 m, seen with the circle's zero at
// 37.1234 g; directions to 0.1 cc, distances to the millimetre.
QString JobBlock(int n) {
  QString block;
  for (int i = 0; i < n; ++i) {
    const double azimuth = 400.0 * i / n + 7 * std::sin(i);
    const double distance = 150 + 300 * (0.5 + 0.5 * std::sin(3.7 * i));
    const double radians = azimuth * std::numbers::pi / 200;
    const double x = 1000 + distance * std::sin(radians), y = 2000 + distance * std::cos(radians);
    const double direction = std::fmod(azimuth - 37.1234 + 400, 400);
    block += QString("%1\t%2\t%3\t%4\t%5\n")
                 .arg(i + 1)
                 .arg(x, 0, 'f', 3)
                 .arg(y, 0, 'f', 3)
                 .arg(direction, 0, 'f', 5)
                 .arg(distance, 0, 'f', 3);
  }
  return block;
}

// A dialog on the free station page holding a job of `n` targets, with an editor open on
// the first direction.
struct Page {
  explicit Page(int n) : dialog(std::make_unique<window::FieldDataDialog>(nullptr)) {
    dialog->move(n * 4, 0);
    dialog->resize(1100, 760);
    dialog->show();
    dialog->findChild<QTabWidget *>("FieldPages")->setCurrentIndex(1);
    table = dialog->findChild<QTableView *>("FreeStationTargets");
    QApplication::clipboard()->setText(JobBlock(n));
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    xp = dialog->findChild<QLabel *>("FreeStationResultXP");
    dialog->findChild<QWidget *>("FreeStationPlan")->installEventFilter(&paints);
  }
  // Counts the paint events of the object it watches.
  struct PaintCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override {
      count += event->type() == QEvent::Paint;
      return false;
    }
    int count = 0;
  };
  // One key and the repaint it causes, finished. Kept out of line, as is a round, so that
  // callgrind can count the keystrokes alone, a round at a time:
  // --collect-atstart=no --toggle-collect='*Page::Keystroke*' --dump-after='*Page::Round*'.
  [[gnu::noinline]] static void Keystroke(QWidget *editor, Qt::Key key) {
    QTest::keyClick(editor, key);
    QApplication::processEvents();
  }
  // Where the digits are typed in the direction: at its end, or right after its point.
  enum class Place { End, FirstDecimal };
  // Nanoseconds per keystroke over `keys` keys, half of them a digit and half Backspace,
  // in the first direction's editor, the dialog active.
  [[gnu::noinline]] double Round(int keys, Place place) {
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
      std::fprintf(stderr, "the dialog did not become active\n");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_F2); // the editor, its text selected
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_End);
    if (place == Place::FirstDecimal) {
      const QLineEdit *line = qobject_cast<QLineEdit *>(editor);
      const int point = line ? int(line->text().indexOf('.')) : -1;
      if (point < 0) {
        std::fprintf(stderr, "the direction's editor holds no decimal point\n");
        std::exit(1);
      }
      QTest::keyClick(editor, Qt::Key_Home);
      for (int i = 0; i <= point; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    }
    QApplication::processEvents();
    int painted = 0, withStation = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i) {
      const int before = paints.count;
      Keystroke(editor, i % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
      painted += paints.count > before;
      withStation += !xp->text().isEmpty();
    }
    const double ns = double(timer.nsecsElapsed()) / keys;
    if (painted != keys || withStation != keys) {
      std::fprintf(stderr, "a keystroke did not reach the results (%d, %d of %d): %s\n", painted,
                   withStation, keys,
                   qPrintable(dialog->findChild<QLabel *>("FreeStationMessage")->text()));
      std::exit(1);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    return ns;
  }
  std::unique_ptr<window::FieldDataDialog> dialog;
  QTableView *table = nullptr;
  QLabel *xp = nullptr;
  PaintCounter paints;
  const fieldjob::FieldJob &Job() const {
    return dialog->findChild<window::FieldJobModel *>()->Job();
  }
};

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramLook();
  Page small(3), large(50);
  const int keys = 20, pairs = 30;
  double ratio[2];
  for (const Page::Place place : {Page::Place::End, Page::Place::FirstDecimal}) {
    std::vector<double> three, fifty, ratios;
    for (int r = 0; r < pairs; ++r) {
      double pair[2];
      for (int half = 0; half < 2; ++half) {
        const bool big = (half == 0) == (r % 2 == 0);
        pair[big] = (big ? large : small).Round(keys, place);
      }
      three.push_back(pair[0]);
      fifty.push_back(pair[1]);
      ratios.push_back(pair[1] / pair[0]);
    }
    std::printf("median keystroke %s, 3 targets %.0f ns, 50 targets %.0f ns\n",
                place == Page::Place::End ? "at a direction's end"
                                          : "after its point (the picture changes)",
                Median(three), Median(fifty));
    ratio[place == Page::Place::FirstDecimal] = Median(ratios);
  }
  // A keystroke in a large job, against the same keystroke at 3 targets in alternating
  // rounds: fewer rounds and keys, each key costing more.
  Page thousand(1000), tenThousand(10000);
  double ratioLarge[2];
  for (auto [page, n] : {std::pair<Page *, int>{&thousand, 1000}, {&tenThousand, 10000}}) {
    std::vector<double> three, many, ratios;
    for (int r = 0; r < 7; ++r) {
      double pair[2];
      for (int half = 0; half < 2; ++half) {
        const bool big = (half == 0) == (r % 2 == 0);
        pair[big] = big ? page->Round(6, Page::Place::End) : small.Round(6, Page::Place::End);
      }
      three.push_back(pair[0]);
      many.push_back(pair[1]);
      ratios.push_back(pair[1] / pair[0]);
    }
    std::printf("median keystroke at a direction's end, 3 targets %.0f ns, %d targets %.3f ms\n",
                Median(three), n, Median(many) / 1e6);
    ratioLarge[n == 10000] = Median(ratios);
  }
  // Of which the computation alone, for the same jobs as the page reads them.
  for (auto [page, n] : {std::pair<Page *, int>{&small, 3},
                         {&large, 50},
                         {&thousand, 1000},
                         {&tenThousand, 10000}}) {
    const compute::FreeStationInput input = window::ReadFreeStation(page->Job()).input;
    std::vector<double> solve;
    QElapsedTimer timer;
    const int runs = n >= 1000 ? 7 : 200;
    for (int r = 0; r < runs; ++r) {
      timer.start();
      const compute::FreeStationResult result = compute::SolveFreeStation(input);
      solve.push_back(double(timer.nsecsElapsed()));
      if (result.failure != compute::FreeStationFailure::None)
        return 1;
    }
    std::printf("median computation alone, %d targets %.0f ns\n", n, Median(solve));
    if (n >= 1000)
      std::printf("ms free_station_solve_%d %.3f\n", n, Median(solve) / 1e6);
  }
  std::printf("ratio free_station_keystroke_50_vs_3 %.3f\n", ratio[0]);
  std::printf("ratio free_station_keystroke_redrawn_50_vs_3 %.3f\n", ratio[1]);
  std::printf("ratio free_station_keystroke_1000_vs_3 %.3f\n", ratioLarge[0]);
  std::printf("ratio free_station_keystroke_10000_vs_3 %.3f\n", ratioLarge[1]);
  return 0;
}
