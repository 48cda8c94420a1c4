// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// At twice the pixel density the figure and the pictures are drawn at the screen's own
// resolution: one-pixel details stay one device pixel, and lines have no blurred edges.
// Run with QT_SCALE_FACTOR=2.

#include "window_fixture.h"

#include <QFontInfo>

class HighDpiTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void pictureDetailIsOneDevicePixel() {
    WindowFixture f;
    const QImage image = f.Grab();
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // The vertical axis of the azimuth picture (at x 30 of the picture at 720,40): a bitmap
    // scaled up would make it two device pixels wide.
    const int row = (40 + 12) * 2;
    int axis = 0;
    for (int x = (720 + 20) * 2; x < (720 + 40) * 2; ++x)
      axis += image.pixelColor(x, row) == QColor(192, 192, 192);
    QCOMPARE(axis, 1);
  }

  // Texts take the layout's size: a caption's ink is twice as tall in device pixels as
  // the 9 rows of the bitmap strike at one device pixel per pixel.
  void captionInkIsTwiceAsTall() {
    WindowFixture f;
    const QImage image = f.Grab();
    const QRect caption = f.form->Label1->geometry();
    const int rows = InkRows(image, QRect(caption.topLeft() * 2, caption.size() * 2), Qt::black);
    QVERIFY2(rows >= 17 && rows <= 19, qPrintable(QString::number(rows)));
    // And the value beside it is no longer squeezed: it keeps its slot.
    const QFontInfo info(f.form->AB->font());
    QCOMPARE(info.family(), QString("Tahoma"));
  }

  void linesHaveSharpEdges() {
    WindowFixture f;
    TForm1 &w = *f.form;
    w.MoveAlfa->SetPosition(55);
    const QImage image = f.Grab();
    // Across the blue base line B-C, 40% of the way from B: only blue and the background.
    const QPoint b = w.B->pos(), c = w.C->pos();
    const QPoint at = (b + (c - b) * 40 / 100) * 2;
    int blue = 0;
    for (int y = at.y() - 14; y <= at.y() + 14; ++y) {
      const QColor colour = image.pixelColor(at.x(), y);
      QVERIFY2(colour == toolkit::clBlue || colour == toolkit::clBtnFace,
               qPrintable(QString("%1 at %2,%3").arg(colour.name()).arg(at.x()).arg(y)));
      blue += colour == toolkit::clBlue;
    }
    QVERIFY2(blue >= 5 && blue <= 8, qPrintable(QString::number(blue))); // 3 pixels, doubled
  }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
