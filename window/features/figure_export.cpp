// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/figure_export.h"

#include "toolkit/delivery.h"
#include "window/features/figure_picture.h"
#include "window/form/form1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace window {

QRect FigureExport::DrawingArea() const {
  // What the user sees of the surface: the client area, less the scroll bars, above the
  // memo strip where the strip is in sight (scrolled, it may lie below the client area).
  const QRect client = form_.ClientRect();
  return client.intersected(QRect(client.topLeft(), QPoint(client.right(), form_.Memo1->y() - 1)));
}

bool FigureExport::SaveFigure(const QString &path) {
  const QString reason =
      SavePicture(form_, DrawingArea(), {form_.Panel2, form_.RichEdit1, form_.Memo1}, path);
  if (reason.isEmpty())
    return true;
  toolkit::ReportError(QString("No se pudo guardar la figura en «%1»: %2")
                           .arg(QDir::toNativeSeparators(path), reason)
                           .toStdString());
  return false;
}

void FigureExport::SaveFigureAs() {
  if (lastFolder_.isEmpty())
    lastFolder_ = QDir::homePath();
  auto *dialog = new QFileDialog(&form_, "Guardar figura", lastFolder_);
  dialog->setObjectName("SaveFigureDialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters({"Imagen PNG (*.png)", "Dibujo SVG (*.svg)"});
  // A name without an extension is saved as PNG.
  dialog->setDefaultSuffix("png");
  QObject::connect(dialog, &QFileDialog::fileSelected, &form_, [this](const QString &path) {
    toolkit::Deliver([&] {
      lastFolder_ = QFileInfo(path).absolutePath();
      SaveFigure(path);
    });
  });
  dialog->open();
}

} // namespace window
