// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One drag step against a bare repaint, offscreen: a drag-over delivered to the window
// through the control layer, the recompute it runs and the repaint it causes, against a
// full repaint of the same window with nothing changed. Then the same drag step with the
// error ellipse shown, with the check points D and E shown, and with a reading error on C
// beside them, each against it with every drawing off, in alternating rounds over the same points.
// Prints medians and the ratios. The points keep the whole figure inside the window: where the
// station's tags reach past it the scroll bars come up, and a window with scroll bars is another
// window to repaint (its background no longer one rectangle, which Qt fills in its worker threads);
// the bench says so if a step shows them, and checks that the bare repaint paints the whole surface
// and moves nothing.

#include "bench/program_look.h"
#include "window/features/window_features.h"
#include "window/form/form1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double MedianNanoseconds(std::vector<qint64> samples) {
  std::sort(samples.begin(), samples.end());
  return static_cast<double>(samples[samples.size() / 2]);
}

// What a repaint paints: the widgets, and the area of each.
struct Painted : QObject {
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType())
      regions[static_cast<QWidget *>(o)] += static_cast<QPaintEvent *>(e)->region();
    return false;
  }
  QHash<QWidget *, QRegion> regions;
};

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramLook();
  TForm1 form;
  window::WindowFeatures *features = window::InstallFeatures(form);
  QAction *ellipse = features->Action("ErrorEllipse");
  form.show();
  QApplication::processEvents();

  // A smaller run on request (`drag_bench 2`: two pairs of rounds, short rounds), for
  // counting instructions under callgrind.
  const int quick = argc > 1 ? std::max(1, std::atoi(argv[1])) : 0;
  const int rounds = quick ? 1 : 15;
  int perRound = quick ? 20 : 200;
  QElapsedTimer timer;
  int barSteps = 0; // steps that found the scroll bars up
  // One round of drag steps of B over the same points; nanoseconds per step.
  auto dragRound = [&] {
    timer.start();
    for (int i = 0; i < perRound; ++i) {
      bool accept = false;
      form.OnDragOver.Fire(form.B, 290 + i % 40, 80 + i % 25, accept);
      QApplication::processEvents(); // the repaint, finished
      barSteps += !form.HorzScrollBar()->isHidden() || !form.VertScrollBar()->isHidden();
    }
    return timer.nsecsElapsed() / perRound;
  };

  // The bare repaint: the window painted whole again with nothing moved, as when it is
  // shown again: the surface and every control on it, in one pass. (QWidget::repaint()
  // of the window alone paints only the surface and the controls that let it show
  // through: the opaque ones keep their pixels from the last paint.)
  const QList<QWidget *> controls = form.findChildren<QWidget *>();
  auto bareRepaint = [&] {
    form.update();
    for (QWidget *w : controls)
      w->update();
    QApplication::processEvents();
  };
  std::vector<qint64> drag, repaint;
  for (int r = 0; r < rounds; ++r) {
    // Alternate the two measurements in the same run.
    drag.push_back(dragRound());
    timer.start();
    for (int i = 0; i < perRound; ++i)
      bareRepaint();
    repaint.push_back(timer.nsecsElapsed() / perRound);
  }
  {
    // The baseline is what it says: every control shown painted, the surface whole,
    // nothing moved.
    const QPoint b = form.B->pos(), p = form.P->pos();
    const std::size_t segments = form.Canvas().Figure().size();
    Painted painted;
    app.installEventFilter(&painted);
    bareRepaint();
    app.removeEventFilter(&painted);
    int unpainted = 0;
    for (QWidget *w : controls)
      // A control wholly covered (by its own opaque view, say) has nothing to paint.
      unpainted += w->isVisible() && !w->visibleRegion().isEmpty() && !painted.regions.contains(w);
    QRegion covered; // in the window
    for (auto it = painted.regions.begin(); it != painted.regions.end(); ++it)
      if (it.key() == &form || form.isAncestorOf(it.key()))
        covered += it.value().translated(it.key()->mapTo(&form, QPoint()));
    if (unpainted > 0 || !(QRegion(form.rect()) - covered).isEmpty())
      std::fprintf(stderr,
                   "error: the bare repaint leaves %d controls or part of the window "
                   "unpainted\n",
                   unpainted);
    if (form.B->pos() != b || form.P->pos() != p || form.Canvas().Figure().size() != segments)
      std::fprintf(stderr, "error: the bare repaint moved the figure\n");
  }
  const double dragNs = MedianNanoseconds(drag), repaintNs = MedianNanoseconds(repaint);
  std::printf("median drag step %.0f ns, median bare repaint %.0f ns\n", dragNs, repaintNs);
  std::printf("drag_step_ms %.3f\n", dragNs / 1e6);
  std::printf("ratio drag_step_vs_repaint %.3f\n", dragNs / repaintNs);

  perRound = quick ? 20 : 100;
  // A drawing on and off in turn, in pairs of rounds, each pair starting with the other
  // one; the ratio is the median of the pairs' ratios, so that a load that comes and goes
  // on the machine weighs on both halves of a pair alike. The baseline is checked to be
  // what it says: the bare figure (its base lines and three sights) and no hint.
  const int pairs = quick ? quick * 2 : 40;
  auto pairedRatio = [&](const char *name, const std::function<void(bool)> &show) {
    std::vector<qint64> off, on;
    std::vector<double> ratios;
    std::size_t offSegments = 0, onSegments = 0;
    for (int r = 0; r < pairs; ++r) {
      qint64 pair[2] = {0, 0};
      for (int half = 0; half < 2; ++half) {
        const bool shown = (half == 0) == (r % 2 == 0);
        show(shown);
        QApplication::processEvents();
        pair[shown] = dragRound();
        (shown ? onSegments : offSegments) = form.Canvas().Figure().size();
      }
      off.push_back(pair[0]);
      on.push_back(pair[1]);
      ratios.push_back(static_cast<double>(pair[1]) / static_cast<double>(pair[0]));
    }
    show(false);
    if (offSegments != 5)
      std::fprintf(stderr, "error: the baseline draws %zu segments, not the bare figure's 5\n",
                   offSegments);
    std::sort(ratios.begin(), ratios.end());
    std::printf("median drag step, drawings off %.0f ns (%zu segments), %s on %.0f ns (%zu "
                "segments)\n",
                MedianNanoseconds(off), offSegments, name, MedianNanoseconds(on), onSegments);
    std::printf("ratio %s_on_vs_off %.3f\n", name, ratios[ratios.size() / 2]);
  };
  pairedRatio("ellipse", [&](bool on) { ellipse->setChecked(on); });
  // D and E shown: their sights, every sight's colour and figures, the line of the hint
  // block; all from the free station of five sights at every step.
  QAction *none = features->Action("CheckPoints0"), *both = features->Action("CheckPoints2");
  pairedRatio("check_points", [&](bool on) { (on ? both : none)->trigger(); });
  // A reading error on C with D and E shown: on top of the check points, the free station
  // of the five sights with the error and the five stations without each sight, the
  // adjusted station, the crosses and the w beside the targets.
  QAction *noError = features->Action("Blunder0"), *onC = features->Action("Blunder3");
  pairedRatio("blunder", [&](bool on) {
    (on ? both : none)->trigger();
    (on ? onC : noError)->trigger();
  });
  // The same error with A, B and C alone: the drawing's own share, one adjustment and no
  // station left without a sight.
  pairedRatio("blunder_abc", [&](bool on) { (on ? onC : noError)->trigger(); });
  if (barSteps > 0)
    std::fprintf(stderr, "error: %d drag steps showed the scroll bars\n", barSteps);
  return 0;
}
