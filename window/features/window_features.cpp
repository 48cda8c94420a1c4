// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/window_features.h"

#include "window/export/copy_results.h"
#include "window/features/window_field_data.h"
#include "window/field/field_data_dialog.h"
#include "window/form/form1.h"
#include "window/surface/angle_check.h"
#include "window/surface/check_points.h"
#include "window/surface/construction.h"
#include "window/surface/danger_circle.h"
#include "window/surface/error_ellipse.h"
#include "window/surface/hint_block.h"
#include "window/surface/surface_menu.h"

#include <QMenu>

#include <vector>

namespace window {

WindowFeatures::WindowFeatures(TForm1 &form)
    : QObject(&form), menu_(new SurfaceMenu(form)), export_(form) {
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
  form.AddDrawing(std::move(checkPoints));
  menu_->AddSeparator();
  menu_->AddCommand("FieldData", "&Datos de campo…",
                    [&form] { ShowFieldData(form, [&form] { return WindowFieldData(form); }); },
                    {});
  menu_->AddCommand(
      "CopyResults", "Copiar &resultados",
      [&form, points] { CopyResults(form, points->ResultRows()); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  menu_->AddCommand("SaveFigure", "&Guardar figura…", [this] { export_.SaveFigureAs(); }, {});
  // The hint block, run last: what every drawing found, in one place.
  form.AddDrawing(std::make_unique<HintBlock>(form));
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
