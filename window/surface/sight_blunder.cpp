// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/surface/sight_blunder.h"

#include "compute/field_resection.h"
#include "compute/magnification.h"
#include "fieldresults/field_failure_text.h"
#include "fieldresults/sight_verdict.h"
#include "toolkit/delivery.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/surface/check_points.h"
#include "window/surface/error_ellipse.h"
#include "window/surface/hint_block.h"
#include "window/surface/sight_checks.h"

#include <QDoubleSpinBox>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace window {

const QStringList SightBlunder::kChoices = {"Ninguno", "A", "B", "C", "D", "E"};
const QStringList SightBlunder::kMenuTexts = {"&Ninguno", "&A", "&B", "&C", "&D", "&E"};
// The field-data dialog's colours of a sight's test, each at a contrast of 4.5:1 or more
// against the surface's grey: passed, rejected, the probable blunder (dark red, drawn
// thicker, as the dialog's plan draws it), and grey where no test is possible.
const QColor SightBlunder::kPassed = SightColour(SightVerdict::Passed);
const QColor SightBlunder::kRejected = SightColour(SightVerdict::Failed);
const QColor SightBlunder::kNamed = SightColour(SightVerdict::Blunder);
const QColor SightBlunder::kUntested(80, 80, 80);
const QColor SightBlunder::kStationColour(0, 0, 160); // dark blue

namespace {

// Where a cross stands in its picture: its letter above it at the right.
constexpr QPoint kCrossCentre(4, 15);
// The sentence of the hint block, just below the check points' own.
constexpr int kLessonRank = hint_rank::kChecks + 1;
// The longest shift drawn, in pixels, once magnified.
constexpr double kWantedShift = 120;
// One direction's standard deviation: 0.1 g, as for the check points.
constexpr long double kSigmaSeconds = SightChecks::kSigmaSeconds;

QString Name(std::size_t sight) { return SightChecks::kNames[sight]; }

QString WText(const compute::BlunderSight &sight) {
  if (!sight.w)
    return "w —";
  return "w " + QString::number(static_cast<double>(*sight.w), 'f', 2);
}

// What the figure does with the error.
QString LessonSentence(const compute::BlunderLesson &lesson) {
  const bool rejected = std::any_of(lesson.sights.begin(), lesson.sights.end(),
                                    [](const compute::BlunderSight &s) { return s.rejected; });
  switch (lesson.check) {
  case compute::FreeStationCheck::NoRedundancy:
    return "el error mueve la estación sin dejar rastro";
  case compute::FreeStationCheck::BlunderNotLocalisable:
    return rejected ? "se detecta, pero no se sabe en cuál" : "no se detecta";
  case compute::FreeStationCheck::Localisable:
    break;
  }
  if (lesson.named)
    return QString("se detecta y el error probable es %1").arg(Name(*lesson.named));
  return rejected ? "se detecta, pero no se sabe en cuál" : "no se detecta";
}

} // namespace

const QPixmap &SightBlunder::CrossPicture(std::size_t sight) {
  const qreal ratio = form_.devicePixelRatioF();
  QPixmap &picture = crossPictures_[sight];
  if (picture.isNull() || picture.devicePixelRatio() != ratio) {
    picture = QPixmap(QSize(20, 20) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(kStationColour);
    const QPoint c = kCrossCentre;
    painter.drawLine(c + QPoint(-3, -3), c + QPoint(3, 3));
    painter.drawLine(c + QPoint(-3, 3), c + QPoint(3, -3));
    painter.setFont(LayoutFont(11, false));
    painter.drawText(QRect(c.x() + 4, 0, 12, c.y() - 1), Qt::AlignLeft | Qt::AlignBottom,
                     Name(sight));
  }
  return picture;
}

SightBlunder::SightBlunder(TForm1 &form, const CheckPoints &checkPoints)
    : form_(form), checkPoints_(checkPoints), size_(new QDoubleSpinBox(&form)) {
  size_->setObjectName("BlunderSize");
  size_->setAccessibleName("Tamaño del error, en grados centesimales");
  // The window writes a point, as its results bar does.
  size_->setLocale(QLocale::c());
  size_->setDecimals(2);
  size_->setRange(-50, 50);
  size_->setSingleStep(0.1);
  size_->setValue(kStartGrads);
  size_->setSuffix(" g");
  size_->setFont(LayoutFont(11, false));
  size_->hide();
  // After the points in the tab order: reached with Tab, set with the arrows or typed.
  if (auto *last = form.findChild<QWidget *>("E"))
    QWidget::setTabOrder(last, size_);
  QObject::connect(size_, &QDoubleSpinBox::valueChanged, &form,
                   [this] { toolkit::Deliver([this] { form_.RedrawDrawings(); }); });
}

void SightBlunder::SetSight(int choice) {
  sight_ = std::clamp(choice, 0, static_cast<int>(kChoices.size()) - 1);
  SetShown(sight_ > 0);
  size_->setPrefix(sight_ > 0 ? QString("Error en %1: ").arg(kChoices[sight_]) : QString());
  size_->setVisible(sight_ > 0);
  // As any drawing: before the first change of a point or an angle, no station is drawn.
  form_.RedrawDrawings();
}

// The box's value as it shows it, to hundredths (its steps of 0.1 add up in binary).
double SightBlunder::Grads() const { return std::round(size_->value() * 100) / 100; }
void SightBlunder::SetGrads(double grads) { size_->setValue(grads); }

QPointF SightBlunder::AdjustedStation() const {
  return QPointF(static_cast<double>(lesson_.adjusted.x), -static_cast<double>(lesson_.adjusted.y));
}

void SightBlunder::Draw(toolkit::TCanvas &canvas, SurfaceFigure &figure) {
  shown_ = false;
  crossPlaces_.clear();
  // The shown sights, as the station sees them: kept for the free station's page whether
  // or not an error is set.
  const compute::ResectionInput &in = figure.input;
  std::vector<compute::DesignPoint> targets = {
      {static_cast<long double>(in.xA), -static_cast<long double>(in.yA)},
      {static_cast<long double>(in.xB), -static_cast<long double>(in.yB)},
      {static_cast<long double>(in.xC), -static_cast<long double>(in.yC)}};
  const std::vector<QPoint> checks = checkPoints_.Points();
  for (QPoint p : checks)
    targets.push_back({static_cast<long double>(p.x()), -static_cast<long double>(p.y())});
  const std::size_t chosen = static_cast<std::size_t>(std::max(sight_ - 1, 0));
  const bool onShown = sight_ > 0 && chosen < targets.size();
  {
    compute::BlunderLessonInput seen;
    seen.station = {figure.result.XP, -figure.result.YP};
    seen.targets = targets;
    seen.blunderSight = chosen;
    seen.blunder = onShown ? static_cast<long double>(Grads()) : 0;
    seen.directionSigmaSeconds = kSigmaSeconds;
    readings_ = compute::BlunderLessonReadings(seen);
  }
  if (sight_ == 0)
    return;
  // Beside the results bar's corner, clear of the notes strip.
  if (!boxSize_.isValid())
    boxSize_ = size_->sizeHint();
  const QSize box = boxSize_;
  const QPoint place(figure.surface.left() + 8, form_.Memo1->y() - box.height() - 6);
  if (size_->pos() != place || size_->size() != box)
    size_->setGeometry(QRect(place, box));
  figure.keepClear.push_back(size_->geometry());
  if (!figure.stationKnown) {
    AddWaitingHint(figure);
    return;
  }
  if (!onShown) {
    figure.AddHint(hint_rank::kNoEllipse,
                   QString("Error en %1: %1 no se muestra").arg(Name(chosen)), kHintColour);
    return;
  }
  compute::BlunderLessonInput input;
  input.station = {figure.result.XP, -figure.result.YP};
  input.targets = targets;
  input.blunderSight = chosen;
  input.blunder = static_cast<long double>(Grads());
  input.directionSigmaSeconds = kSigmaSeconds;
  input.unit = compute::AngleUnit::Grads;
  // Computed again only when the figure or the error changed.
  auto same = [](const compute::BlunderLessonInput &a, const compute::BlunderLessonInput &b) {
    if (a.station.x != b.station.x || a.station.y != b.station.y ||
        a.blunderSight != b.blunderSight || a.blunder != b.blunder ||
        a.targets.size() != b.targets.size())
      return false;
    for (std::size_t i = 0; i < a.targets.size(); ++i)
      if (a.targets[i].x != b.targets[i].x || a.targets[i].y != b.targets[i].y)
        return false;
    return true;
  };
  if (!key_ || !same(*key_, input)) {
    lesson_ = compute::TeachBlunder(input);
    key_ = input;
  }
  const QString error = QString("Error de %1 g en %2").arg(Grads(), 0, 'f', 2).arg(Name(chosen));
  // The lesson belongs to the station that sees the angles, as the ellipse and the check
  // points' figures do: none round a P the routine's guards moved off it, nor where no
  // point sees them.
  const compute::FieldSolution exact =
      compute::SolveFieldResection(ErrorEllipse::FieldInputOf(figure.input));
  if (exact.failure != compute::FieldFailure::None ||
      std::hypot(figure.result.XP - exact.station.x, figure.result.YP + exact.station.y) >
          ErrorEllipse::kLargestShift) {
    figure.AddHint(kLessonRank,
                   error + ": sin ajuste, la estación dibujada no es la que ve los "
                           "ángulos",
                   kHintColour);
    return;
  }
  if (lesson_.failure != compute::FreeStationFailure::None) {
    QString reason = FreeStationFailureText(lesson_.failure);
    if (!reason.isEmpty())
      reason[0] = reason[0].toLower();
    figure.AddHint(kLessonRank, error + ": sin ajuste, " + reason, kHintColour);
    return;
  }
  shown_ = true;

  // Every sight in the colour of its test, drawn as the figure draws it (A and C toward the
  // station, the others from it), its w beside the target, below the check points'
  // figures.
  const QPoint station = figure.station;
  std::vector<QPoint> ends = {form_.A->pos(), form_.B->pos(), form_.C->pos()};
  ends.insert(ends.end(), checks.begin(), checks.end());
  const std::array<QPoint, 5> wOffsets = {QPoint(-50, 60), QPoint(-40, 70), QPoint(40, 60),
                                          QPoint(40, 60), QPoint(40, 60)};
  const QFont font = LayoutFont(11, false);
  canvas.Pen.Width = 1;
  canvas.Pen.Style = Qt::SolidLine;
  const bool tested = lesson_.check != compute::FreeStationCheck::NoRedundancy;
  for (std::size_t i = 0; i < ends.size() && i < wTexts_.size(); ++i) {
    const compute::BlunderSight &sight = lesson_.sights[i];
    const QColor colour = lesson_.named == i ? kNamed
                          : !sight.w         ? kUntested
                          : sight.rejected   ? kRejected
                                             : kPassed;
    canvas.Pen.Color = colour;
    canvas.Pen.Width = lesson_.named == i ? 2 : 1;
    const bool toStation = i == 0 || i == 2;
    canvas.Polyline(QPolygon({toStation ? ends[i] : station, toStation ? station : ends[i]}));
    canvas.Pen.Width = 1;
    // Three sights have no test: no w to show.
    if (!tested)
      continue;
    const QString text = WText(sight);
    if (wTexts_[i].text() != text || wTexts_[i].font() != font)
      wTexts_[i] = toolkit::PlainText(text, font);
    canvas.Text(QString("BlunderW") + SightChecks::kNames[i], ends[i] + wOffsets[i], wTexts_[i],
                colour);
    figure.keepClear.push_back(canvas.Texts().back().area);
  }

  // The adjusted station and the stations without each sight, their shifts from P
  // magnified alike, so that the class sees them.
  const QPointF p(static_cast<double>(figure.result.XP), static_cast<double>(figure.result.YP));
  auto inWindow = [](const compute::DesignPoint &d) {
    return QPointF(static_cast<double>(d.x), -static_cast<double>(d.y));
  };
  double largest = std::hypot(AdjustedStation().x() - p.x(), AdjustedStation().y() - p.y());
  for (const auto &without : lesson_.withoutEach)
    if (without) {
      const QPointF w = inWindow(*without);
      largest = std::max(largest, std::hypot(w.x() - p.x(), w.y() - p.y()));
    }
  const double factor =
      largest > 1e-9 && std::isfinite(largest) ? compute::Magnification(largest, kWantedShift) : 1;
  auto drawn = [&](QPointF at) {
    const QPointF shown = QPointF(station) + (at - p) * factor;
    return QPoint(static_cast<int>(std::lround(std::clamp(shown.x(), -1e6, 1e6))),
                  static_cast<int>(std::lround(std::clamp(shown.y(), -1e6, 1e6))));
  };
  QRect reach(station, QSize(1, 1));
  crossPlaces_.assign(lesson_.withoutEach.size(), std::nullopt);
  for (std::size_t i = 0; i < lesson_.withoutEach.size(); ++i) {
    if (!lesson_.withoutEach[i])
      continue;
    const QPoint c = drawn(inWindow(*lesson_.withoutEach[i]));
    crossPlaces_[i] = c;
    // A picture made once: a picture costs less to paint at every drag step than two
    // lines and a text.
    const QPixmap &cross = CrossPicture(i);
    canvas.Draw(c - kCrossCentre, cross);
    reach |= QRect(c - kCrossCentre, cross.deviceIndependentSize().toSize());
  }
  const QPoint adjusted = drawn(AdjustedStation());
  canvas.Polyline(QPolygon({station, adjusted}));
  canvas.Polyline(
      QPolygon({adjusted + QPoint(-3, -3), adjusted + QPoint(3, -3), adjusted + QPoint(3, 3),
                adjusted + QPoint(-3, 3), adjusted + QPoint(-3, -3)}));
  reach |= QRect(adjusted - QPoint(4, 4), QSize(9, 9));
  figure.keepClear.push_back(reach);

  figure.AddHint(kLessonRank, error + ": " + LessonSentence(lesson_), kNamed);
  const bool crosses =
      std::any_of(lesson_.withoutEach.begin(), lesson_.withoutEach.end(),
                  [](const std::optional<compute::DesignPoint> &w) { return w.has_value(); });
  figure.AddHint(hint_rank::kLegend,
                 crosses
                     ? QString("□ estación ajustada; × sin cada visual (sin la errónea, en P); "
                               "desplazamientos ×%1")
                           .arg(factor, 0, 'f', 0)
                     : QString("□ estación ajustada; desplazamiento ×%1").arg(factor, 0, 'f', 0),
                 kStationColour);
  if (tested)
    figure.AddHint(
        hint_rank::kLegend,
        "visuales: verde sin rechazo, rojo rechazada, rojo oscuro grueso el error probable",
        kStationColour);
}

std::vector<QStringList> SightBlunder::ResultRows() const {
  std::vector<QStringList> rows;
  if (sight_ == 0)
    return rows;
  rows.push_back({"Error en", kChoices[sight_], QString::number(Grads(), 'f', 2), "g"});
  if (!shown_)
    return rows;
  const QPointF adjusted = AdjustedStation();
  rows.push_back({"XP ajustada", QString::number(adjusted.x(), 'f', 2), "px"});
  rows.push_back({"YP ajustada", QString::number(adjusted.y(), 'f', 2), "px"});
  for (std::size_t i = 0; i < lesson_.sights.size(); ++i) {
    const compute::BlunderSight &sight = lesson_.sights[i];
    rows.push_back({"w " + Name(i),
                    sight.w ? QString::number(static_cast<double>(*sight.w), 'f', 2) : QString(),
                    ""});
  }
  if (lesson_.named)
    rows.push_back({"Error probable", Name(*lesson_.named)});
  return rows;
}

} // namespace window
