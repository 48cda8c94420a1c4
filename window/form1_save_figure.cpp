// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Guardar figura…": the drawing area as shown, saved as SVG or PNG where the user says.
// Nothing is written unless the user asks here; the last folder is remembered only while
// the program runs.

#include "toolkit/delivery.h"
#include "window/figure_picture.h"
#include "window/form1.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QRect TForm1::DrawingArea() const {
  const QRect client = ClientRect();
  return QRect(client.topLeft(), QPoint(client.right(), Memo1->y() - 1));
}

bool TForm1::SaveFigure(const QString &path) {
  const QString reason =
      window::SavePicture(*this, DrawingArea(), {Panel2, RichEdit1, Memo1}, path);
  if (reason.isEmpty())
    return true;
  toolkit::ReportError(QString("No se pudo guardar la figura en «%1»: %2")
                           .arg(QDir::toNativeSeparators(path), reason)
                           .toStdString());
  return false;
}

void TForm1::SaveFigureAs() {
  if (lastFolder_.isEmpty())
    lastFolder_ = QDir::homePath();
  auto *dialog = new QFileDialog(this, "Guardar figura", lastFolder_);
  dialog->setObjectName("SaveFigureDialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters({"Imagen PNG (*.png)", "Dibujo SVG (*.svg)"});
  // A name without an extension is saved as PNG.
  dialog->setDefaultSuffix("png");
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
    lastFolder_ = QFileInfo(path).absolutePath();
    SaveFigure(path);
  });
  dialog->open();
}
