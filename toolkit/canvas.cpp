#include "toolkit/canvas.h"

#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace toolkit {

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  figure_.push_back({position_, to, Pen.Color, Pen.Width});
  position_ = to;
  // Only the area the segment covers needs painting again.
  const int margin = Pen.Width + 1;
  surface_.update(
      QRect(figure_.back().from, to).normalized().adjusted(-margin, -margin, margin, margin));
}

void TCanvas::Clear() {
  if (figure_.empty())
    return;
  figure_.clear();
  surface_.update();
}

void TCanvas::Translate(int dx, int dy) {
  for (Segment &s : figure_) {
    s.from += QPoint(dx, dy);
    s.to += QPoint(dx, dy);
  }
  position_ += QPoint(dx, dy);
}

} // namespace toolkit
