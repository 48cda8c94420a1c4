// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/look/pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace window {

namespace {

// A filled arrowhead at tip, pointing along the angle (degrees, counter-clockwise from
// the +x axis, y up as on paper).
void Arrowhead(QPainter &p, QPointF tip, double degrees, const QColor &color) {
  const double a = degrees * M_PI / 180;
  const QPointF back(-std::cos(a) * 5, std::sin(a) * 5);
  const QPointF side(-std::sin(a) * 3, -std::cos(a) * 3);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip + back + side);
  head.lineTo(tip + back - side);
  head.closeSubpath();
  p.fillPath(head, color);
}

// A white picture of a size in window pixels, at a device pixel ratio.
QImage BlankPicture(int width, int height, qreal devicePixelRatio) {
  QImage image(qRound(width * devicePixelRatio), qRound(height * devicePixelRatio),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  return image;
}

} // namespace

QImage AzimuthPicture(qreal devicePixelRatio) {
  QImage image = BlankPicture(60, 79, devicePixelRatio);
  QPainter p(&image);
  const QColor grey(192, 192, 192), red(255, 0, 0);
  const QPointF centre(30, 38);
  // Axes across the picture, one device pixel wide; N at the bottom of the vertical one.
  p.setPen(QPen(grey, 0));
  p.drawLine(QPointF(2, centre.y()), QPointF(59, centre.y()));
  p.drawLine(QPointF(centre.x(), 2), QPointF(centre.x(), 66));
  QFont font("Sans");
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(centre.x() - 6, 67, 12, 11), Qt::AlignCenter, "N");
  // Inner arc: from the bottom round the right side to the top (200 g).
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(red, 0));
  const double inner = 10, outer = 20;
  p.drawArc(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), 270 * 16,
            180 * 16);
  Arrowhead(p, QPointF(centre.x() - 1, centre.y() - inner), 180, red);
  // Outer arc: from the bottom round the right and the top to the left (300 g).
  p.drawArc(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), 270 * 16,
            270 * 16);
  Arrowhead(p, QPointF(centre.x() - outer, centre.y() + 1), 270, red);
  font.setPixelSize(8);
  font.setBold(false);
  p.setFont(font);
  p.setPen(red);
  p.drawText(QRectF(34, 2, 26, 10), Qt::AlignLeft, "200 g");
  p.drawText(QRectF(0, 60, 26, 10), Qt::AlignLeft, "300 g");
  p.end();
  // Sixteen colours, as stored.
  QImage few = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                   .convertToFormat(QImage::Format_RGB32);
  few.setDevicePixelRatio(devicePixelRatio);
  return few;
}

QImage ObserverPicture(qreal devicePixelRatio) {
  QImage image = BlankPicture(81, 87, devicePixelRatio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor wood(139, 90, 43), skin(235, 190, 150), shirt(40, 90, 40), trousers(60, 60, 110),
      metal(90, 90, 90), telescope(150, 200, 240);
  // Tripod: three legs from the head down to the ground on the right.
  p.setPen(QPen(metal, 2));
  const QPointF head(56, 36);
  p.drawLine(head, QPointF(44, 85));
  p.drawLine(head, QPointF(57, 85));
  p.drawLine(head, QPointF(72, 85));
  // Telescope: a light-blue tube on the tripod head pointing up to the right.
  p.save();
  p.translate(head);
  p.rotate(-30);
  p.setPen(QPen(QColor(60, 110, 160), 1));
  p.setBrush(telescope);
  p.drawRoundedRect(QRectF(-16, -4, 38, 8), 2, 2);
  p.drawRect(QRectF(20, -5, 4, 10));
  p.restore();
  // Low stool.
  p.setPen(QPen(wood, 2));
  p.drawLine(QPointF(8, 72), QPointF(28, 72));
  p.drawLine(QPointF(11, 72), QPointF(9, 85));
  p.drawLine(QPointF(25, 72), QPointF(27, 85));
  // The observer: seated, leaning to the eyepiece.
  p.setPen(Qt::NoPen);
  p.setBrush(trousers);
  QPainterPath legs;
  legs.moveTo(14, 64);
  legs.lineTo(34, 62);
  legs.lineTo(36, 84);
  legs.lineTo(31, 84);
  legs.lineTo(29, 69);
  legs.lineTo(14, 71);
  legs.closeSubpath();
  p.drawPath(legs);
  p.setBrush(Qt::black);
  p.drawRect(QRectF(30, 83, 8, 3));
  p.setBrush(shirt);
  QPainterPath body;
  body.moveTo(12, 66);
  body.lineTo(22, 40);
  body.lineTo(30, 42);
  body.lineTo(22, 66);
  body.closeSubpath();
  p.drawPath(body);
  // Arm reaching to the tube.
  p.setPen(QPen(shirt, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25, 46), QPointF(44, 48));
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawEllipse(QPointF(31, 34), 6, 6);
  p.setBrush(QColor(80, 50, 20));
  p.drawChord(QRectF(25, 27, 12, 12), 30 * 16, 150 * 16);
  p.end();
  return image;
}

} // namespace window
