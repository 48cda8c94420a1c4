#pragma once
// The form's drawing surface. Lines drawn with MoveTo and LineTo are kept as the form's
// figure, which the form paints over its background and beneath its controls at every
// repaint, until the figure is cleared.

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <vector>

namespace toolkit {

struct TPen {
  QColor Color{0, 0, 0};
  int Width = 1;
};

class TCanvas {
public:
  struct Segment {
    QPoint from, to;
    QColor color;
    int width;
  };

  explicit TCanvas(QWidget &surface) : surface_(surface) {}

  TPen Pen;
  void MoveTo(int x, int y) { position_ = QPoint(x, y); }
  void LineTo(int x, int y);

  const std::vector<Segment> &Figure() const { return figure_; }
  void Clear();
  void Translate(int dx, int dy);

private:
  QWidget &surface_;
  QPoint position_;
  std::vector<Segment> figure_;
};

} // namespace toolkit
