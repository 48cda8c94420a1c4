// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One drag step against a bare repaint, offscreen: a drag-over delivered to the window
// through the control layer, the recompute it runs and the repaint it causes, against a
// full repaint of the same window with nothing changed. Then the same drag step with the
// error ellipse shown against it with every drawing off, in alternating rounds over the
// same points. Prints medians and the ratios.

#include "toolkit/delivery.h"
#include "window/features/window_features.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double MedianNanoseconds(std::vector<qint64> samples) {
  std::sort(samples.begin(), samples.end());
  return static_cast<double>(samples[samples.size() / 2]);
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  window::InstallLayoutFonts();
  toolkit::SetErrorReporter(
      [](const std::string &m) { std::fprintf(stderr, "error: %s\n", m.c_str()); });
  TForm1 form;
  window::WindowFeatures *features = window::InstallFeatures(form);
  QAction *ellipse = features->Action("ErrorEllipse");
  form.show();
  QApplication::processEvents();

  const int rounds = 15, perRound = 200;
  QElapsedTimer timer;
  // One round of drag steps of B over the same points; nanoseconds per step.
  auto dragRound = [&] {
    timer.start();
    for (int i = 0; i < perRound; ++i) {
      bool accept = false;
      form.OnDragOver.Fire(form.B, 300 + i % 40, 80 + i % 25, accept);
      QApplication::processEvents(); // the repaint, finished
    }
    return timer.nsecsElapsed() / perRound;
  };

  std::vector<qint64> drag, repaint;
  for (int r = 0; r < rounds; ++r) {
    // Alternate the two measurements in the same run.
    drag.push_back(dragRound());
    timer.start();
    for (int i = 0; i < perRound; ++i)
      form.repaint();
    repaint.push_back(timer.nsecsElapsed() / perRound);
  }
  const double dragNs = MedianNanoseconds(drag), repaintNs = MedianNanoseconds(repaint);
  std::printf("median drag step %.0f ns, median bare repaint %.0f ns\n", dragNs, repaintNs);
  std::printf("drag_step_ms %.3f\n", dragNs / 1e6);
  std::printf("ratio drag_step_vs_repaint %.3f\n", dragNs / repaintNs);

  // The ellipse on and off in turn, each round starting with the other one.
  std::vector<qint64> off, on;
  int ellipseSegments = 0;
  for (int r = 0; r < 2 * rounds; ++r) {
    const bool shown = (r % 4 == 1 || r % 4 == 2);
    ellipse->setChecked(shown);
    QApplication::processEvents();
    (shown ? on : off).push_back(dragRound());
    if (shown)
      ellipseSegments = static_cast<int>(
          std::count_if(form.Canvas().Figure().begin(), form.Canvas().Figure().end(),
                        [](const TCanvas::Segment &s) { return s.color == QColor(0, 139, 139); }));
  }
  ellipse->setChecked(false);
  const double offNs = MedianNanoseconds(off), onNs = MedianNanoseconds(on);
  std::printf("median drag step, drawings off %.0f ns, error ellipse on %.0f ns (%d segments)\n",
              offNs, onNs, ellipseSegments);
  std::printf("ratio ellipse_on_vs_off %.3f\n", onNs / offNs);
  return 0;
}
