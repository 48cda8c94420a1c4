// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/field_plan.h"

#include "compute/magnification.h"

#include "toolkit/number_locale.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace window {

namespace {

const QColor kBackground(255, 255, 255);
const QColor kFrame(160, 160, 160);
const QColor kSight(150, 150, 150);
const QColor kKnown(0, 0, 0);
const QColor kStation(0, 70, 160);
const QColor kText(40, 40, 40);
const QColor kEllipse(220, 0, 90); // crimson
const QColor kUnused = SightColour(SightVerdict::Unused);

// Room around the points for their labels, pixels.
constexpr double kMargin = 36;

// A round length in metres and its text, for a bar at most `pixels` long.
QString LengthText(double metres) {
  auto number = [](double value) {
    return toolkit::NumberLocale().toString(value, 'g', QLocale::FloatingPointShortest);
  };
  if (metres >= 1000)
    return number(metres / 1000) + " km";
  if (metres >= 1)
    return number(metres) + " m";
  return number(metres * 1000) + " mm";
}

// A point's mark: a triangle standing on it.
void FillTriangle(QPainter &p, QPointF at, const QColor &colour) {
  QPainterPath triangle;
  triangle.moveTo(at + QPointF(0, -6));
  triangle.lineTo(at + QPointF(5.5, 4));
  triangle.lineTo(at + QPointF(-5.5, 4));
  triangle.closeSubpath();
  p.fillPath(triangle, colour);
}

bool Whole(double value) { return value == std::floor(value); }

// A sight not checked is drawn dashed: its red is nearly a rejected one's.
Qt::PenStyle PenStyle(SightVerdict sight) {
  return sight == SightVerdict::NotChecked ? Qt::DashLine : Qt::SolidLine;
}

// A sight's pen width on the plan: a rejected one plainly thicker, the probable blunder
// thicker still.
double PenWidth(SightVerdict sight) {
  switch (sight) {
  case SightVerdict::Blunder:
    return 4;
  case SightVerdict::Failed:
    return 2.5;
  default:
    return 1;
  }
}

// Where the scale bar is drawn, its label with it.
QRectF ScaleBarBox(double length, const QString &label, const QFontMetricsF &metrics,
                   double height) {
  const QPointF start(12, height - 14);
  return QRectF(start.x(), start.y() - metrics.ascent(),
                length + 6 + metrics.horizontalAdvance(label), metrics.height());
}

// The scale from the plan's pixels to the device's, where an image of the device's pixels
// can be copied onto it pixel for pixel: the painter's device transform is a scale and a
// translation by whole pixels, and stays one by whole pixels once the scale is undone.
// None otherwise.
std::optional<double> PixelScale(QPainter &p) {
  const QTransform device = p.deviceTransform();
  const double scale = device.m11();
  if (!(device.type() <= QTransform::TxScale && scale > 0 && device.m22() == scale &&
        Whole(device.dx()) && Whole(device.dy())))
    return std::nullopt;
  p.save();
  p.setTransform(QTransform::fromScale(1 / scale, 1 / scale));
  const QTransform copy = p.deviceTransform();
  p.restore();
  if (copy.type() > QTransform::TxTranslate || !Whole(copy.dx()) || !Whole(copy.dy()))
    return std::nullopt;
  return scale;
}

// A length in device pixels to 1/64 of a pixel.
double Sixtyfourths(double pixels) { return std::round(pixels * 64) / 64; }

} // namespace

FieldPlan::FieldPlan(QWidget *parent) : QWidget(parent) {
  setObjectName("FieldPlan");
  setAccessibleName("Plano de los datos");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize FieldPlan::sizeHint() const { return {360, 360}; }
QSize FieldPlan::minimumSizeHint() const { return {120, 120}; }

QColor FieldPlan::EllipseColour() { return kEllipse; }

double FieldPlan::Magnification(double semiMajorPixels, double wanted) {
  return compute::Magnification(semiMajorPixels, wanted);
}

void FieldPlan::Show(const Data &data) {
  update();
  // A keystroke moves the station and leaves the points as they were: they are compared
  // and kept, not copied.
  data_.station = data.station;
  data_.ellipse = data.ellipse;
  data_.warning = data.warning;
  if (data.known == data_.known && data.targets == data_.targets && data.listed == data_.listed)
    return;
  // The names laid out once, not at every repaint: a keystroke redraws the plan, and
  // laying out fifty names costs more than drawing all the rest.
  names_.resize(data.targets.size());
  for (std::size_t i = 0; i < data.targets.size(); ++i)
    if (i >= data_.targets.size() || data_.targets[i].name != data.targets[i].name) {
      names_[i] = QStaticText(data.targets[i].name);
      names_[i].setTextFormat(Qt::PlainText);
    }
  data_ = data;
  ++pointsShown_;
  box_.reset();
  for (const std::optional<Point> &known : data.known)
    if (known)
      box_ = box_ ? box_->With(*known) : Box{*known, *known};
  for (const Target &target : data.targets)
    box_ = box_ ? box_->With(target.at) : Box{target.at, target.at};
  if (!box_ && !data.station)
    for (const PlanData::Listed &point : data.listed)
      box_ = box_ ? box_->With(point.at) : Box{point.at, point.at};
}

void FieldPlan::DrawGround(QPainter &p, GroundKey key, const std::function<Ground()> &ground) {
  // `scale` from the places given (device pixels) to the painter's.
  auto draw = [this, &font = key.font](QPainter &painter, const Ground &g, double scale) {
    painter.fillRect(rect(), kBackground);
    painter.setPen(kFrame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SightLine &sight : g.sights) {
      painter.setPen(QPen(sight.colour, sight.width, sight.style));
      painter.drawLine(QLineF(sight.line.p1() / scale, sight.line.p2() / scale));
    }
    for (const Mark &mark : g.marks)
      FillTriangle(painter, mark.at / scale, mark.colour);
    painter.setFont(font);
    for (const Name &name : g.names) {
      painter.setPen(name.colour);
      if (name.laidOut >= 0)
        painter.drawStaticText(name.at / scale, names_[static_cast<std::size_t>(name.laidOut)]);
      else
        painter.drawText(name.at / scale, name.text);
    }
  };
  const std::optional<double> scale = PixelScale(p);
  if (!scale) {
    layer_ = Layer{};
    draw(p, ground(), 1);
    return;
  }
  auto device = [s = *scale](QPointF at) {
    return QPointF(Sixtyfourths(at.x() * s), Sixtyfourths(at.y() * s));
  };
  if (key.station)
    key.station = device(*key.station);
  key.pixelScale = *scale;
  key.dpi = logicalDpiX();
  Layer &l = layer_;
  if (key != l.key) {
    Ground g = ground();
    for (SightLine &sight : g.sights)
      sight.line = QLineF(device(sight.line.p1()), device(sight.line.p2()));
    for (Mark &mark : g.marks)
      mark.at = device(mark.at);
    for (Name &name : g.names)
      name.at = device(name.at);
    const QSize pixels = (QSizeF(size()) * *scale).toSize();
    l.key = key;
    if (l.image.size() != pixels)
      l.image = QImage(pixels, QImage::Format_RGB32);
    // The widget's dots per inch, so that a font is as large in the image as on it.
    l.image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    l.image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&l.image);
    painter.setTransform(QTransform::fromScale(*scale, *scale));
    draw(painter, g, *scale);
  }
  p.save();
  p.setTransform(QTransform::fromScale(1 / *scale, 1 / *scale));
  p.drawImage(QPoint(0, 0), l.image);
  p.restore();
}

FieldPlan::View FieldPlan::Fit() const {
  View v;
  // The points' box: the typed points' and the station's.
  v.box = box_;
  if (data_.station)
    v.box = v.box ? v.box->With(*data_.station) : Box{*data_.station, *data_.station};
  // One scale for both axes, the points' box centred in the widget.
  if (v.box) {
    v.centreX = (v.box->low.x + v.box->high.x) / 2;
    v.centreY = (v.box->low.y + v.box->high.y) / 2;
    v.spanX = double(v.box->high.x - v.box->low.x);
    v.spanY = double(v.box->high.y - v.box->low.y);
  }
  const double roomX = std::max(1.0, width() - 2 * kMargin);
  const double roomY = std::max(1.0, height() - 2 * kMargin);
  if (v.spanX > 0 || v.spanY > 0)
    v.scale = std::min(v.spanX > 0 ? roomX / v.spanX : INFINITY,
                       v.spanY > 0 ? roomY / v.spanY : INFINITY);
  v.middle = QPointF(width() / 2.0, height() / 2.0);
  return v;
}

QPointF FieldPlan::View::OnPlan(Point q) const {
  return middle + QPointF(double(q.x - centreX) * scale, -double(q.y - centreY) * scale);
}

FieldPlan::Ground FieldPlan::MakeGround(const View &v, const QFont &bold) const {
  Ground g;
  const QPointF from = data_.station ? v.OnPlan(*data_.station) : QPointF();
  for (const std::optional<Point> &known : data_.known)
    if (known && data_.station)
      g.sights.push_back({QLineF(from, v.OnPlan(*known)), kSight, 1});
  for (const Target &target : data_.targets)
    if (target.sight != Sight::Unused && data_.station)
      g.sights.push_back({QLineF(from, v.OnPlan(target.at)), SightColour(target.sight),
                          PenWidth(target.sight), PenStyle(target.sight)});
  // The list's points not sighted beneath all that is: those inside the frame, at most
  // kMostListed of them, the nearest first.
  std::vector<std::pair<double, std::size_t>> inside; // squared distance, index
  const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QPointF centre = data_.station ? from : v.middle;
  for (std::size_t i = 0; i < data_.listed.size(); ++i)
    if (const QPointF at = v.OnPlan(data_.listed[i].at); frame.contains(at)) {
      const QPointF d = at - centre;
      inside.push_back({QPointF::dotProduct(d, d), i});
    }
  if (inside.size() > kMostListed) {
    std::nth_element(inside.begin(), inside.begin() + kMostListed, inside.end());
    inside.resize(kMostListed);
  }
  std::sort(inside.begin(), inside.end(),
            [](const auto &a, const auto &b) { return a.second < b.second; });
  listedNotDrawn_ = data_.listed.size() - inside.size();
  for (const auto &[distance, i] : inside)
    g.marks.push_back({v.OnPlan(data_.listed[i].at), kUnused});
  for (const std::optional<Point> &known : data_.known)
    if (known)
      g.marks.push_back({v.OnPlan(*known), kKnown});
  for (const Target &target : data_.targets)
    g.marks.push_back({v.OnPlan(target.at), target.sight == Sight::Unused ? kUnused : kKnown});
  const char *letters[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i)
    if (data_.known[i]) // at its baseline
      g.names.push_back({v.OnPlan(*data_.known[i]) + QPointF(8, -6), letters[i], kKnown, -1});
  for (const auto &[distance, i] : inside) // at its baseline
    g.names.push_back(
        {v.OnPlan(data_.listed[i].at) + QPointF(8, -6), data_.listed[i].name, kUnused, -1});
  const double ascent = QFontMetricsF(bold).ascent();
  for (std::size_t i = 0; i < data_.targets.size(); ++i) // at its top left
    g.names.push_back({v.OnPlan(data_.targets[i].at) + QPointF(8, -6 - ascent),
                       data_.targets[i].name,
                       data_.targets[i].sight == Sight::Unused ? kUnused : kKnown, int(i)});
  return g;
}

void FieldPlan::DrawStation(QPainter &p, const View &v, const QFont &bold) const {
  const QPointF at = v.OnPlan(*data_.station);
  p.setPen(Qt::NoPen);
  p.setBrush(kStation);
  p.drawEllipse(at, 4, 4);
  p.setBrush(Qt::NoBrush);

  if (data_.ellipse && data_.ellipse->semiMajor > 0 && std::isfinite(double(v.scale))) {
    const Ellipse &e = *data_.ellipse;
    const double wanted = std::max(20.0, std::min(width(), height()) / 8.0);
    const double major = double(e.semiMajor) * v.scale;
    const double factor = Magnification(major, wanted);
    const double a = major * factor, b = double(e.semiMinor) * v.scale * factor;
    p.setFont(font());
    p.setPen(kText);
    const QString legend =
        "elipse 95 % ×" + QString::number(factor, 'f', 0); // no group mark: ×20000, never ×20,000
    if (a > 50.0 * (width() + height())) {
      p.drawText(ClearPlace(v, bold, at, 10, "elipse 95 % mayor que el plano"),
                 "elipse 95 % mayor que el plano");
    } else {
      p.drawText(ClearPlace(v, bold, at, std::max(a, 6.0) + 6, legend), legend);
      p.save();
      p.translate(at);
      // Turned clockwise by the azimuth, the local up (north) runs along the major axis.
      p.rotate(double(e.azimuth) * 180 / std::numbers::pi);
      p.setPen(QPen(kEllipse, 2));
      p.drawEllipse(QPointF(0, 0), b, a);
      p.restore();
    }
  }
  // The station's letter over the ellipse and the sights, where it can be read.
  p.setFont(bold);
  p.setPen(kStation);
  p.drawText(at + QPointF(-16, -6), "P");
}

QPointF FieldPlan::ClearPlace(const View &v, const QFont &bold, QPointF at, double reach,
                              const QString &text) const {
  const QFontMetricsF metrics(font());
  const double textWidth = metrics.horizontalAdvance(text);
  // Beside the ellipse, right or left of it, below the station or above it, then further
  // off; the first that covers nothing and stays within the plan.
  const double right = at.x() + reach, left = at.x() - reach - textWidth;
  std::vector<QPointF> places;
  QRectF reachable;
  auto boxAt = [&](QPointF place) {
    return QRectF(place.x(), place.y() - metrics.ascent(), textWidth, metrics.height());
  };
  for (const double below : {16.0, -8.0, 16.0 + metrics.height(), -8.0 - metrics.height(),
                             16.0 + 2 * metrics.height(), -8.0 - 2 * metrics.height()})
    for (const double x : {right, left}) {
      places.push_back({x, at.y() + below});
      reachable |= boxAt(places.back());
    }
  // What the text must not cover: the points' names, the scale bar and its label. A name
  // is measured only where a box as wide as its letters at their widest reaches a place,
  // and where more than a few do no place is clear of them: a plan of ten thousand
  // targets is repainted at every keystroke.
  const QPointF fallback = right + textWidth < width() ? places[0] : places[1];
  constexpr std::size_t kMostNames = 64;
  const QFontMetricsF names(bold);
  std::vector<std::pair<QPointF, const QString *>> reaching;
  const QString letters[] = {"A", "B", "C"};
  auto name = [&](QPointF baseline, const QString &n) {
    const QRectF widest(baseline.x() - 2, baseline.y() - names.ascent() - 1,
                        double(n.size()) * names.maxWidth() + 4, names.height() + 2);
    if (widest.intersects(reachable))
      reaching.emplace_back(baseline, &n);
    return reaching.size() <= kMostNames;
  };
  for (int i = 0; i < 3; ++i)
    if (data_.known[i] && !name(v.OnPlan(*data_.known[i]) + QPointF(8, -6), letters[i]))
      return fallback;
  for (const PlanData::Listed &point : data_.listed)
    if (!name(v.OnPlan(point.at) + QPointF(8, -6), point.name))
      return fallback;
  for (const Target &target : data_.targets)
    if (!name(v.OnPlan(target.at) + QPointF(8, -6), target.name))
      return fallback;
  std::vector<QRectF> taken;
  for (const auto &[baseline, n] : reaching)
    taken.push_back(names.boundingRect(*n).translated(baseline).adjusted(-2, -1, 2, 1));
  if (v.spanX > 0 || v.spanY > 0) {
    const double metres = compute::RoundDown(width() / 4.0 / v.scale);
    taken.push_back(ScaleBarBox(metres * v.scale, LengthText(metres), metrics, height()));
  }
  for (const QPointF &place : places) {
    const QRectF box = boxAt(place);
    if (box.left() < 0 || box.right() > width() || box.top() < 0 || box.bottom() > height())
      continue;
    if (std::none_of(taken.begin(), taken.end(),
                     [&](const QRectF &t) { return t.intersects(box); }))
      return place;
  }
  return fallback;
}

void FieldPlan::DrawSightKey(QPainter &p, const View &v) const {
  p.setFont(font());
  // The verdicts the sights have, in this order.
  std::vector<Sight> keys;
  for (const Sight sight : {Sight::Passed, Sight::Weak, Sight::Unexplained, Sight::Unplaced,
                            Sight::Blunder, Sight::Failed, Sight::NotChecked, Sight::Unused})
    if (std::any_of(data_.targets.begin(), data_.targets.end(),
                    [sight](const Target &t) { return t.sight == sight; }))
      keys.push_back(sight);
  const int line = p.fontMetrics().height();
  int widest = 0;
  for (const Sight sight : keys)
    widest = std::max(widest, p.fontMetrics().horizontalAdvance(SightText(sight)));
  const double x = width() - 12 - widest - 24;
  double y = height() - 8 - line * double(keys.size());
  // Above the scale bar where the two would meet.
  if (v.spanX > 0 || v.spanY > 0) {
    const double metres = compute::RoundDown(width() / 4.0 / v.scale);
    const QRectF bar =
        ScaleBarBox(metres * v.scale, LengthText(metres), QFontMetricsF(font()), height());
    if (bar.right() + 6 > x)
      y = std::min(y, bar.top() - 4 - line * double(keys.size()));
  }
  for (const Sight sight : keys) {
    p.setPen(QPen(SightColour(sight), std::max(2.5, PenWidth(sight)), PenStyle(sight)));
    p.drawLine(QPointF(x, y + line / 2.0), QPointF(x + 18, y + line / 2.0));
    p.setPen(kText);
    p.drawText(QPointF(x + 24, y + line - 3), SightText(sight));
    y += line;
  }
}

void FieldPlan::DrawListedLeftOut(QPainter &p) const {
  // Top right, beside the north arrow, over the points on the plan's white.
  p.setFont(font());
  const QString text =
      listedNotDrawn_ == 1
          ? QString("1 punto de la lista no se dibuja")
          : QString("%1 puntos de la lista no se dibujan")
                .arg(toolkit::NumberLocale().toString(qulonglong(listedNotDrawn_)));
  const QRect room(36, 6, std::max(1, width() - 44), 3 * p.fontMetrics().height());
  const int flags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
  p.fillRect(p.fontMetrics().boundingRect(room, flags, text).adjusted(-3, -1, 3, 1), kBackground);
  p.setPen(kText);
  p.drawText(room, flags, text);
}

void FieldPlan::DrawWarning(QPainter &p) const {
  // Under the north arrow, across the plan, over the sights on the plan's white.
  p.setFont(font());
  const QRect room(12, 40, width() - 24, 3 * p.fontMetrics().height());
  const QRect text =
      p.fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, data_.warning);
  p.fillRect(text.adjusted(-3, -2, 3, 2), kBackground);
  p.setPen(SightColour(Sight::Unexplained).darker(115));
  p.drawText(room, Qt::AlignLeft | Qt::TextWordWrap, data_.warning);
}

void FieldPlan::DrawScaleBar(QPainter &p, const View &v) const {
  const double metres = compute::RoundDown(width() / 4.0 / v.scale);
  const double length = metres * v.scale;
  const QPointF start(12, height() - 14);
  p.setFont(font());
  p.setPen(QPen(kText, 1.5));
  p.drawLine(start, start + QPointF(length, 0));
  p.drawLine(start, start + QPointF(0, -5));
  p.drawLine(start + QPointF(length, 0), start + QPointF(length, -5));
  p.drawText(start + QPointF(length + 6, 0), LengthText(metres));
}

void FieldPlan::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const View v = Fit();

  // The ground: the sights, a pixel wide and a failed one plainly thicker (where a pixel of
  // the plan is a pixel of the screen, Qt draws a line one pixel wide through its fast
  // path); over them the points' marks, and over all the points' names.
  QFont bold = font();
  bold.setBold(true);
  GroundKey key;
  key.points = pointsShown_;
  key.scale = v.scale;
  key.centreX = v.centreX;
  key.centreY = v.centreY;
  if (data_.station)
    key.station = v.OnPlan(*data_.station);
  key.size = size();
  key.font = bold;
  DrawGround(p, key, [&] { return MakeGround(v, bold); });

  // North up: an arrow in the top left corner.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kText, 1.5));
  p.drawLine(QPointF(16, 34), QPointF(16, 12));
  p.drawLine(QPointF(16, 12), QPointF(12, 19));
  p.drawLine(QPointF(16, 12), QPointF(20, 19));
  p.drawText(QPointF(23, 22), "N");
  if (!v.box)
    return;
  if (listedNotDrawn_ > 0)
    DrawListedLeftOut(p);
  if (data_.station)
    DrawStation(p, v, bold);
  // What the sights' colours say, bottom right; where they name none at fault, why.
  if (!data_.targets.empty())
    DrawSightKey(p, v);
  if (!data_.warning.isEmpty())
    DrawWarning(p);
  // A round length for scale, bottom left.
  if (v.spanX > 0 || v.spanY > 0)
    DrawScaleBar(p, v);
}

} // namespace window
