// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One drag step against a bare repaint, offscreen: a drag-over delivered to the window
// through the control layer, the recompute it runs and the repaint it causes, against a
// full repaint of the same window with nothing changed. Prints medians and the ratio.

#include "toolkit/delivery.h"
#include "window/features/window_features.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/look/program_texts.h"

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
  window::InstallProgramTexts();
  window::InstallLayoutFonts();
  toolkit::SetErrorReporter(
      [](const std::string &m) { std::fprintf(stderr, "error: %s\n", m.c_str()); });
  TForm1 form;
  window::InstallFeatures(form);
  form.show();
  QApplication::processEvents();

  const int rounds = 15, perRound = 200;
  std::vector<qint64> drag, repaint;
  QElapsedTimer timer;
  int step = 0;
  for (int r = 0; r < rounds; ++r) {
    // Alternate the two measurements in the same run.
    timer.start();
    for (int i = 0; i < perRound; ++i, ++step) {
      bool accept = false;
      form.OnDragOver.Fire(form.B, 300 + step % 40, 80 + step % 25, accept);
      QApplication::processEvents(); // the repaint, finished
    }
    drag.push_back(timer.nsecsElapsed() / perRound);
    timer.start();
    for (int i = 0; i < perRound; ++i)
      form.repaint();
    repaint.push_back(timer.nsecsElapsed() / perRound);
  }
  const double dragNs = MedianNanoseconds(drag), repaintNs = MedianNanoseconds(repaint);
  std::printf("median drag step %.0f ns, median bare repaint %.0f ns\n", dragNs, repaintNs);
  std::printf("drag_step_ms %.3f\n", dragNs / 1e6);
  std::printf("ratio drag_step_vs_repaint %.3f\n", dragNs / repaintNs);
  return 0;
}
