// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/window_features.h"

#include "window/export/copy_results.h"
#include "window/features/window_field_data.h"
#include "window/features/window_figure.h"
#include "window/field/field_data_dialog.h"
#include "window/form/form1.h"
#include "window/surface/angle_check.h"
#include "window/surface/check_points.h"
#include "window/surface/construction.h"
#include "window/surface/danger_circle.h"
#include "window/surface/error_ellipse.h"
#include "window/surface/hint_block.h"
#include "window/surface/sight_blunder.h"
#include "window/surface/surface_menu.h"

#include <QMenu>

#include <vector>

namespace window {

WindowFeatures::WindowFeatures(TForm1 &form)
    : QObject(&form), form_(form), menu_(new SurfaceMenu(form)), export_(form) {
  setObjectName("WindowFeatures");
  // Always on, with no item: the check of the drawn station against the angles asked
  // for, run before the drawings over the figure that read what it found.
  form.AddDrawing(std::make_unique<AngleCheck>());
  // The menu's items in their order; the drawings are drawn in this order too. Each item's
  // letter (after the &) is its own within its menu.
  menu_->AddDrawing("DangerCircle", "Mostrar &círculo peligroso",
                    std::make_unique<DangerCircle>(form));
  menu_->AddDrawing("Construction", "Mostrar construcción (&arcos capaces)",
                    std::make_unique<Construction>(form));
  auto ellipse = std::make_unique<ErrorEllipse>();
  auto checkPoints = std::make_unique<CheckPoints>(form);
  ellipse->UseCheckPoints(checkPoints.get());
  CheckPoints *points = checkPoints.get();
  menu_->AddDrawing("ErrorEllipse", "Mostrar &elipse de error", std::move(ellipse));
  menu_->AddChoice("CheckPoints", "&Puntos de comprobación", CheckPoints::kChoices,
                   [points](int count) { points->SetCount(count); });
  checkPoints_ = points;
  form.AddDrawing(std::move(checkPoints));
  auto blunder = std::make_unique<SightBlunder>(form, *points);
  blunder_ = blunder.get();
  menu_->AddChoice("Blunder", "Error en una &visual", SightBlunder::kMenuTexts,
                   [this](int sight) { blunder_->SetSight(sight); });
  form.AddDrawing(std::move(blunder));
  menu_->AddCommand("SendToFreeStation", "Enviar a la estación li&bre",
                    [this] {
                      ShowDialog()->PutSights(compute::AngleUnit::Grads, "1000",
                                              FreeStationTargets(blunder_->Readings()));
                    },
                    {});
  menu_->AddSeparator();
  menu_->AddCommand("FieldData", "&Datos de campo…", [this] { ShowDialog(); }, {});
  menu_->AddCommand(
      "CopyResults", "Copiar &resultados",
      [this] {
        std::vector<QStringList> rows = checkPoints_->ResultRows();
        const std::vector<QStringList> error = blunder_->ResultRows();
        rows.insert(rows.end(), error.begin(), error.end());
        CopyResults(form_, rows);
      },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  menu_->AddCommand("SaveFigure", "&Guardar figura…", [this] { export_.SaveFigureAs(); }, {});
  // The hint block, run last: what every drawing found, in one place.
  form.AddDrawing(std::make_unique<HintBlock>(form));
}

FieldDataDialog *WindowFeatures::ShowDialog() {
  FieldDataDialog *dialog = ShowFieldData(form_, [this] { return WindowFieldData(form_); });
  dialog->LinkWindowFigure(
      [this] { return WindowFigure(form_, *this); },
      [this](const fieldjob::FieldFigure &figure) { ShowWindowFigure(form_, *this, figure); });
  return dialog;
}

QMenu *WindowFeatures::Menu() const { return menu_->Menu(); }

QAction *WindowFeatures::Action(const char *name) const {
  // In the menu or in one of its submenus.
  std::vector<const QMenu *> menus = {menu_->Menu()};
  for (std::size_t i = 0; i < menus.size(); ++i)
    for (QAction *action : menus[i]->actions()) {
      if (action->objectName() == name)
        return action;
      if (action->menu())
        menus.push_back(action->menu());
    }
  return nullptr;
}

WindowFeatures *InstallFeatures(TForm1 &form) { return new WindowFeatures(form); }

} // namespace window
