// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A vertical track bar with its minimum at the top. OnChange fires whenever its position
// changes, by the user or because a lower maximum pulled it in. A maximum below the
// minimum is ignored.

#include "toolkit/control.h"

#include <QSlider>

namespace toolkit {

class TTrackBar : public TControl<QSlider> {
public:
  TTrackBar(QWidget *parent, int min, int max, int position);
  int Position() const { return value(); }
  void SetPosition(int position) { setValue(position); }
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void SetMax(int max);

  Event<> OnChange;

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  void UpdateTickInterval();
};

} // namespace toolkit
