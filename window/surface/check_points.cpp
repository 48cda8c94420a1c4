// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/check_points.h"

#include "toolkit/partial_control.h"
#include "toolkit/shape.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/surface/hint_block.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace window {

const QColor CheckPoints::kColour(128, 0, 160); // violet
const QStringList CheckPoints::kChoices = {"&Ninguno", "&D", "D &y E"};

namespace {

// Where the check points stand at start: clear of the points, their tags, the station's
// place at start, the panel and the pictures.
constexpr QPoint kStartPlaces[2] = {QPoint(440, 330), QPoint(20, 250)};

QString Decimals(long double value, int decimals) {
  return QString::number(static_cast<double>(value), 'f', decimals);
}

// A sight's figures as shown beside its target: r, the station's shift where there is
// one, and the words of its class.
QString FiguresText(const compute::DesignSight &sight) {
  const QString words = CheckWords(compute::CheckOf(sight.redundancy));
  const QString r = "r " + Decimals(sight.redundancy, 2);
  if (!sight.shift)
    return r + " · " + words;
  return r + " · " + Decimals(*sight.shift, 1) + " px · " + words;
}

} // namespace

// A check point's tags, its letter and its coordinates' tags, placed as C carries its own
// (the letter at its right, the coordinates' tags beyond) and shown as one control: laid
// out once and painted at once, where three labels would each be painted at every drag
// step. Only the tags' own rectangles belong to it, each opaque in the surface's colour
// as a label is: what lies in the gaps between them shows, and a point dragged over a gap
// is over the surface, as between three labels.
class CheckPointTags : public QWidget, public toolkit::PartialControl {
public:
  CheckPointTags(QWidget *parent, const QString &name) : QWidget(parent) {
    setObjectName("Tags" + name);
    setAttribute(Qt::WA_TransparentForMouseEvents); // a click on a tag is the surface's
    // Each tag's place from the marker's corner, as C's are.
    const Tag tags[] = {{name, LayoutFont(24, true), QPoint(10, 0)},
                        {"X" + name, LayoutFont(11, true), QPoint(40, 10)},
                        {"Y" + name, LayoutFont(11, true), QPoint(40, 30)}};
    QRect all;
    for (std::size_t i = 0; i < tags_.size(); ++i) {
      Laid &t = tags_[i];
      t.font = tags[i].font;
      t.text.setText(tags[i].text);
      t.text.setTextFormat(Qt::PlainText);
      t.text.prepare(QTransform(), t.font);
      // As large as a label of that text would be.
      t.area = QRect(tags[i].offset, QFontMetrics(t.font).size(Qt::TextSingleLine, tags[i].text));
      all |= t.area;
    }
    offset_ = all.topLeft();
    for (Laid &t : tags_)
      t.area.translate(-offset_);
    resize(all.size());
    setAccessibleName(QString("%1 %2 %3").arg(tags[0].text, tags[1].text, tags[2].text));
    hide();
  }

  // Beside a marker with its corner at a place.
  void Place(QPoint marker) { move(marker + offset_); }

  bool Holds(QPoint local) const override {
    return std::any_of(tags_.begin(), tags_.end(),
                       [local](const Laid &t) { return t.area.contains(local); });
  }

protected:
  // The tags never change: drawn once into a picture, which each repaint copies (glyphs
  // blended at every drag step cost more), and again only for a new size, pixel density
  // or surface colour.
  void paintEvent(QPaintEvent *) override {
    const qreal ratio = devicePixelRatioF();
    const QBrush surface = palette().brush(backgroundRole());
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio ||
        picture_.deviceIndependentSize() != QSizeF(size()) || pictureSurface_ != surface) {
      picture_ = QPixmap(size() * ratio);
      picture_.setDevicePixelRatio(ratio);
      picture_.fill(Qt::transparent);
      pictureSurface_ = surface;
      QPainter painter(&picture_);
      painter.setPen(CheckPoints::kColour);
      for (const Laid &t : tags_) {
        painter.fillRect(t.area, surface);
        painter.setFont(t.font);
        // Where a label puts its line: at the left, in the middle of its height.
        const int top = t.area.top() + (t.area.height() - QFontMetrics(t.font).height()) / 2;
        painter.drawStaticText(t.area.left(), top, t.text);
      }
    }
    QPainter(this).drawPixmap(0, 0, picture_);
  }

private:
  struct Tag {
    QString text;
    QFont font;
    QPoint offset;
  };
  struct Laid {
    QStaticText text;
    QFont font;
    QRect area; // within the control
  };
  std::array<Laid, 3> tags_;
  QPoint offset_; // from the marker's corner to the control's
  QPixmap picture_;
  QBrush pictureSurface_; // the surface's colour it was drawn on
};

CheckPoints::CheckPoints(TForm1 &form) : form_(form) {
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const QString name = SightChecks::kNames[3 + i];
    Point &p = points_[i];
    p.tags = new CheckPointTags(&form, name);
    p.marker = new toolkit::TShape(&form, toolkit::TShapeType::stSquare);
    p.marker->setObjectName(name);
    p.marker->SetBounds(kStartPlaces[i].x(), kStartPlaces[i].y(), 6, 6);
    p.marker->SetBrushColor(kColour);
    p.marker->SetDragMode(toolkit::TDragMode::dmAutomatic, Qt::DragMoveCursor);
    p.marker->hide();
    // From the keyboard as A, B and C: after them in the tab order, moved by the arrows.
    form.MoveByKeyboard(p.marker, "Punto " + name);
    QWidget::setTabOrder(i == 0 ? static_cast<QWidget *>(form.C) : points_[i - 1].marker, p.marker);
    // Among the markers and tags: beneath the panels and the buttons, the marker over its
    // tags.
    for (QWidget *w : {static_cast<QWidget *>(p.tags), static_cast<QWidget *>(p.marker)})
      w->stackUnder(form.BitBtn1);
  }
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i].name = QString("Figures") + SightChecks::kNames[i];
}

void CheckPoints::SetCount(int count) {
  count_ = std::clamp(count, 0, static_cast<int>(points_.size()));
  SetShown(count_ > 0);
  form_.RedrawDrawings();
}

std::vector<QPoint> CheckPoints::Points() const {
  std::vector<QPoint> shown;
  for (int i = 0; i < count_; ++i)
    shown.push_back(points_[static_cast<std::size_t>(i)].marker->pos());
  return shown;
}

const compute::DesignReliability *CheckPoints::Design(const SurfaceFigure &figure) {
  return checks_.Of(figure, Points());
}

void CheckPoints::PlaceTags(const Point &p, bool shown) {
  for (QWidget *w : {static_cast<QWidget *>(p.marker), static_cast<QWidget *>(p.tags)})
    w->setVisible(shown);
  if (shown)
    p.tags->Place(p.marker->pos());
}

void CheckPoints::Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) {
  for (std::size_t i = 0; i < points_.size(); ++i)
    PlaceTags(points_[i], static_cast<int>(i) < count_);
  shownDesign_ = count_ > 0 && figure.stationKnown ? Design(figure) : nullptr;
  for (int i = 0; i < count_; ++i) {
    const Point &p = points_[static_cast<std::size_t>(i)];
    figure.keepClear.push_back(p.marker->geometry() | p.tags->geometry());
  }
  // Before the first change: the points; their sights and figures wait for the station.
  if (count_ > 0 && !figure.stationKnown) {
    AddWaitingHint(figure);
    return;
  }
  if (!shownDesign_) {
    if (count_ > 0)
      figure.AddHint(hint_rank::kNoEllipse, checks_.WhyNone(), kHintColour);
    return;
  }

  // Every sight in the colour of its check, over the red ones of the figure, each drawn
  // as the figure draws it (A and C toward the station, the others from it).
  const QPoint station = figure.station;
  const std::array<QPoint, 3> known = {form_.A->pos(), form_.B->pos(), form_.C->pos()};
  std::vector<QPoint> targets(known.begin(), known.end());
  for (QPoint p : Points())
    targets.push_back(p);
  // Beside each target, below its tags.
  const std::array<QPoint, 5> figureOffsets = {QPoint(-50, 46), QPoint(-40, 56), QPoint(40, 46),
                                               QPoint(40, 46), QPoint(40, 46)};
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::SolidLine;
  const QFont font = LayoutFont(11, false);
  for (std::size_t i = 0; i < targets.size() && i < figures_.size(); ++i) {
    const compute::DesignSight &sight = shownDesign_->sights[i];
    const QColor colour = CheckColour(compute::CheckOf(sight.redundancy));
    canvas.Pen.Color = colour;
    const bool toStation = i == 0 || i == 2;
    const QPoint from = toStation ? targets[i] : station, to = toStation ? station : targets[i];
    // As a polyline: the surface is asked to paint the line's box, one rectangle, which
    // costs less to paint at every drag step than the many small boxes of a long line.
    canvas.Polyline(QPolygon({from, to}));
    // Laid out again only when its text or the font changes.
    Figures &f = figures_[i];
    const QString text = FiguresText(sight);
    if (f.text.text() != text || f.text.font() != font)
      f.text = toolkit::PlainText(text, font);
    canvas.Text(f.name, FigurePlace(targets[i], figureOffsets[i], f.text.size(), font), f.text,
                colour);
    figure.keepClear.push_back(canvas.Texts().back().area);
  }
  figure.AddHint(hint_rank::kChecks, ChecksSentence(*shownDesign_), kColour);
}

QPoint CheckPoints::FigurePlace(QPoint target, QPoint offset, QSizeF textSize,
                                const QFont &font) const {
  // Below the target's tags; where the floating panel, the results bar or the notes strip
  // covers that, or it would leave the surface, level with the target on its other side,
  // then below on that side, then above: a figure nobody can see is no figure.
  const QSize size(static_cast<int>(std::ceil(textSize.width())), QFontMetrics(font).height());
  const int width = size.width(), height = size.height();
  const std::array<QPoint, 4> places = {
      offset, QPoint(offset.x() > 0 ? -12 - width : 18, -height / 2),
      QPoint(-offset.x() - width, offset.y()), QPoint(offset.x(), -offset.y() - height)};
  auto seen = [&](QRect area) {
    if (!form_.rect().contains(area))
      return false;
    for (const QWidget *cover :
         {static_cast<const QWidget *>(form_.Panel1), static_cast<const QWidget *>(form_.Panel2),
          static_cast<const QWidget *>(form_.Memo1)})
      if (!cover->isHidden() && area.intersects(cover->geometry()))
        return false;
    return true;
  };
  for (QPoint place : places)
    if (seen(QRect(target + place, size)))
      return target + place;
  return target + offset;
}

std::vector<QStringList> CheckPoints::ResultRows() const {
  std::vector<QStringList> rows;
  if (count_ == 0)
    return rows;
  for (int i = 0; i < count_; ++i) {
    const Point &p = points_[static_cast<std::size_t>(i)];
    const QString name = SightChecks::kNames[3 + i];
    // As the window reads the points: their markers' corners.
    rows.push_back({"X" + name, QString::number(p.marker->x()), "px"});
    rows.push_back({"Y" + name, QString::number(p.marker->y()), "px"});
  }
  if (!shownDesign_)
    return rows;
  for (std::size_t i = 0; i < shownDesign_->sights.size(); ++i)
    rows.push_back({QString("r ") + SightChecks::kNames[i],
                    Decimals(shownDesign_->sights[i].redundancy, 2), ""});
  for (std::size_t i = 0; i < shownDesign_->sights.size(); ++i) {
    const compute::DesignSight &sight = shownDesign_->sights[i];
    rows.push_back({QString("desplazamiento ") + SightChecks::kNames[i],
                    sight.shift ? Decimals(*sight.shift, 1) : QString(), "px"});
  }
  return rows;
}

} // namespace window
