// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/export/figure_picture.h"

#include "window/export/text_outlines.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QWidget>

namespace window {

void PaintSurface(QWidget &form, QRect area, const QList<const QWidget *> &leftOut,
                  QPainter &painter) {
  painter.save();
  painter.setClipRect(QRect(QPoint(0, 0), area.size()));
  // The surface itself: its background and the figure drawn on it.
  form.render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
  // Then each shown child, in stacking order, bottom first, as the window paints it: a
  // child that fills no background of its own (a transparent picture, a marker) lets
  // what lies beneath show through. What is left out leaves the surface beneath it.
  for (QObject *object : form.children()) {
    if (!object->isWidgetType())
      continue;
    QWidget *child = static_cast<QWidget *>(object);
    if (child->isHidden() || child->isWindow() || leftOut.contains(child) ||
        !child->geometry().intersects(area))
      continue;
    child->render(&painter, child->pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
  }
  painter.restore();
}

toolkit::FileFault SavePicture(QWidget &form, QRect area, const QList<const QWidget *> &leftOut,
                               const QString &path) {
  return toolkit::WriteWholeFile(path, [&](QIODevice &file) {
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(area.size());
      svg.setViewBox(QRect(QPoint(0, 0), area.size()));
      svg.setTitle(form.windowTitle());
      {
        // Texts as the outlines of their glyphs, so that the drawing reads the same on a
        // machine without the window's fonts.
        QPainter painter(&svg);
        TextOutlineDevice outlined(painter, area.size());
        QPainter outlinedPainter(&outlined);
        PaintSurface(form, area, leftOut, outlinedPainter);
      }
      // The generator gives the size in millimetres at its resolution, which viewers read
      // at different ones: give it in pixels, the drawing area's own.
      const QByteArray text =
          QString::fromUtf8(buffer.data())
              .replace(QRegularExpression(R"(width="[0-9.]+mm" height="[0-9.]+mm")"),
                       QString(R"(width="%1" height="%2")").arg(area.width()).arg(area.height()))
              .toUtf8();
      return file.write(text) == text.size();
    }
    const qreal ratio = form.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(form.palette().color(QPalette::Window));
    {
      QPainter painter(&image);
      PaintSurface(form, area, leftOut, painter);
    }
    QImageWriter writer(&file, "png");
    return writer.write(image);
  });
}

} // namespace window
