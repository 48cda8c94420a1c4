// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/window_figure.h"

#include "compute/number_text.h"
#include "toolkit/number_locale.h"
#include "window/features/window_features.h"
#include "window/form/form1.h"
#include "window/surface/check_points.h"
#include "window/surface/sight_blunder.h"

#include <QAction>

#include <algorithm>
#include <array>

namespace window {
namespace {

// The drawings a figure keeps, by their items' names.
constexpr std::array<const char *, 3> kDrawings = {"DangerCircle", "Construction", "ErrorEllipse"};
constexpr std::array<const char *, 5> kPoints = {"A", "B", "C", "D", "E"};

QWidget *Point(const TForm1 &form, const char *name) {
  return form.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

fieldjob::FieldFigure WindowFigure(const TForm1 &form, const WindowFeatures &features) {
  fieldjob::FieldFigure figure;
  for (std::size_t i = 0; i < kPoints.size(); ++i)
    if (const QWidget *point = Point(form, kPoints[i]))
      figure.points[i] = {point->x(), point->y()};
  figure.alfa = form.ALFA->Text().toStdString();
  figure.beta = form.BETA->Text().toStdString();
  figure.max = form.SpinEdit1->Text().toStdString();
  for (const char *name : kDrawings)
    if (const QAction *action = features.Action(name); action && action->isChecked())
      figure.drawings.emplace_back(name);
  figure.checkPoints = features.CheckPointsShown().Count();
  const SightBlunder &blunder = features.Blunder();
  if (blunder.Sight() > 0)
    figure.errorSight = SightBlunder::kChoices[blunder.Sight()].toStdString();
  figure.errorGrads = blunder.Grads();
  return figure;
}

void ShowWindowFigure(TForm1 &form, WindowFeatures &features, const fieldjob::FieldFigure &figure) {
  // Max first: the bars' range, which may pull the angles in; then the angles as kept, on
  // the bars the boxes follow at every recompute.
  form.SpinEdit1->SetText(QString::fromStdString(figure.max));
  bool whole = false;
  if (const int alfa = QString::fromStdString(figure.alfa).trimmed().toInt(&whole); whole)
    form.MoveAlfa->SetPosition(alfa);
  if (const int beta = QString::fromStdString(figure.beta).trimmed().toInt(&whole); whole)
    form.MoveBeta->SetPosition(beta);
  form.ALFA->SetText(QString::fromStdString(figure.alfa));
  form.BETA->SetText(QString::fromStdString(figure.beta));
  for (std::size_t i = 0; i < kPoints.size(); ++i)
    if (auto *point = dynamic_cast<toolkit::TShape *>(Point(form, kPoints[i]))) {
      point->SetLeft(figure.points[i].x);
      point->SetTop(figure.points[i].y);
    }
  for (const char *name : kDrawings)
    if (QAction *action = features.Action(name))
      action->setChecked(std::find(figure.drawings.begin(), figure.drawings.end(), name) !=
                         figure.drawings.end());
  if (QAction *count = features.Action(
          QString("CheckPoints%1").arg(std::clamp(figure.checkPoints, 0, 2)).toUtf8().constData()))
    count->setChecked(true);
  features.Blunder().SetGrads(figure.errorGrads);
  const auto sight =
      static_cast<int>(SightBlunder::kChoices.indexOf(QString::fromStdString(figure.errorSight)));
  if (QAction *error =
          features.Action(QString("Blunder%1").arg(std::max(sight, 0)).toUtf8().constData()))
    error->setChecked(true);
  form.ALFAChange();
}

std::vector<fieldjob::FieldTarget> FreeStationTargets(const compute::FreeStationInput &readings) {
  const std::string point = toolkit::DecimalSeparator();
  std::vector<fieldjob::FieldTarget> targets;
  for (const compute::FreeStationTarget &t : readings.targets) {
    fieldjob::FieldTarget target;
    target.name = t.name;
    target.x = compute::FormatFixed(t.x, 0, point);
    target.y = compute::FormatFixed(t.y, 0, point);
    target.direction =
        compute::FormatAngle(t.direction, compute::FullTurn(readings.unit), 6, point);
    targets.push_back(std::move(target));
  }
  return targets;
}

} // namespace window
