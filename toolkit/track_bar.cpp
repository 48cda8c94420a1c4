// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/track_bar.h"

#include <algorithm>

namespace toolkit {

TTrackBar::TTrackBar(QWidget *parent, int min, int max, int position)
    : TControl<QSlider>(Qt::Vertical, parent) {
  setRange(min, max);
  setValue(position);
  // Minimum at the top; the down key moves toward the maximum.
  setInvertedAppearance(true);
  setInvertedControls(true);
  setTickPosition(QSlider::TicksRight);
  setTickInterval(1);
  setSingleStep(1);
  setPageStep(1);
  connect(this, &QSlider::valueChanged, this, [this] { OnChange.Fire(); });
}

void TTrackBar::SetMax(int max) {
  // QSlider would move its minimum down to a lower maximum; a track bar ignores it.
  if (max < minimum())
    return;
  setMaximum(max);
}

void TTrackBar::UpdateTickInterval() {
  // A tick at every unit; where units are closer than a pixel the ticks already make a
  // solid line, so no more are drawn than there are pixels (a range of two billion would
  // otherwise take minutes to paint).
  const long long span = static_cast<long long>(maximum()) - minimum();
  const long long pixels = std::max(1, height());
  const int interval = static_cast<int>(std::max(1LL, span / pixels));
  if (interval != tickInterval())
    setTickInterval(interval);
}

void TTrackBar::paintEvent(QPaintEvent *e) {
  UpdateTickInterval();
  TControl<QSlider>::paintEvent(e);
}

} // namespace toolkit
