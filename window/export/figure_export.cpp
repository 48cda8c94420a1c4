// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/export/figure_export.h"

#include "fieldjob/file_fault_text.h"
#include "toolkit/delivery.h"
#include "window/export/figure_picture.h"
#include "window/form/form1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace window {

QRect FigureExport::DrawingArea() const {
  // What the user sees of the surface: the client area, less the scroll bars, above the
  // memo strip where the strip is in sight (scrolled, it may lie below the client area).
  const QRect client = form_.ClientRect();
  return client.intersected(QRect(client.topLeft(), QPoint(client.right(), form_.Memo1->y() - 1)));
}

bool FigureExport::SaveFigure(const QString &path) {
  const toolkit::FileFault fault =
      SavePicture(form_, DrawingArea(), {form_.Panel2, form_.RichEdit1, form_.Memo1}, path);
  if (!fault.Failed())
    return true;
  QString text = fault.kind == toolkit::FileFault::Kind::NoSpace
                     ? NotSavedText(fault, "la figura ", path)
                     : QString("No se pudo guardar la figura en «%1»: %2")
                           .arg(QDir::toNativeSeparators(path), FaultReason(fault));
  while (text.endsWith('.')) // the reporter adds the full stop
    text.chop(1);
  toolkit::ReportError(text.toStdString());
  return false;
}

QString FigureExport::PathWithExtension(const QString &chosen, const QString &filter) {
  if (chosen.endsWith(".png", Qt::CaseInsensitive) || chosen.endsWith(".svg", Qt::CaseInsensitive))
    return chosen;
  return chosen + (filter.contains("*.svg") ? ".svg" : ".png");
}

void FigureExport::SaveChosen(const QString &chosen, const QString &filter, QWidget *parent) {
  const QString path = PathWithExtension(chosen, filter);
  // The dialog asked about the name it gave; a name completed here was not asked about.
  if (path != chosen && QFileInfo::exists(path) &&
      QMessageBox::question(
          parent, "Guardar figura",
          QString("«%1» ya existe.\n¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(path)),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  lastFolder_ = QFileInfo(path).absolutePath();
  SaveFigure(path);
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
  // A name without an extension takes the chosen filter's, in the dialogs that add it.
  dialog->setDefaultSuffix("png");
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
    dialog->setDefaultSuffix(filter.contains("*.svg") ? "svg" : "png");
  });
  QObject::connect(dialog, &QFileDialog::fileSelected, &form_, [this, dialog](const QString &path) {
    toolkit::Deliver([&] { SaveChosen(path, dialog->selectedNameFilter(), &form_); });
  });
  dialog->open();
}

} // namespace window
