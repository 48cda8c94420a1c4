// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window does beyond its stored layout, installed on a form from outside it:
// the drawings over the surface and the commands, all in the surface's menu.
// A new feature is its own pair of files and one line in InstallFeatures.

#include "window/export/figure_export.h"

#include <QObject>

class QAction;
class QMenu;
class TForm1;

namespace window {

class CheckPoints;
class FieldDataDialog;
class SightBlunder;
class SurfaceMenu;

class WindowFeatures : public QObject {
  Q_OBJECT

public:
  explicit WindowFeatures(TForm1 &form);

  QMenu *Menu() const;
  // An item of the menu or of a submenu by its name ("DangerCircle", "CopyResults",
  // "CheckPoints2"...).
  QAction *Action(const char *name) const;
  FigureExport &Export() { return export_; }
  const CheckPoints &CheckPointsShown() const { return *checkPoints_; }
  SightBlunder &Blunder() const { return *blunder_; }

private:
  // The field-data dialog, shown and given the window's figure.
  FieldDataDialog *ShowDialog();

  TForm1 &form_;
  SurfaceMenu *menu_;
  CheckPoints *checkPoints_ = nullptr;
  SightBlunder *blunder_ = nullptr;
  FigureExport export_;
};

// Installs the features on the form; they live as long as it does.
WindowFeatures *InstallFeatures(TForm1 &form);

} // namespace window
