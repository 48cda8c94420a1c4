#include "toolkit/track_bar.h"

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

} // namespace toolkit
