// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout's texts in their family: each height from its bitmap strike where the family
// has one, bold overstruck one pixel to the right with advances a pixel wider, the other
// heights in the family's scalable relative; and the texts fit their places.

#include "window_fixture.h"

#include <QFontInfo>
#include <QPainter>

namespace {

// A text drawn in black on white in a font, as the window draws it.
QImage Drawn(const QString &text, const QFont &font) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 2 + metrics.ascent(), text);
  return image;
}

bool Ink(const QImage &image, int x, int y) {
  return image.rect().contains(x, y) && image.pixelColor(x, y) == Qt::black;
}

} // namespace

class FontsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  // Which face and size each kind of text of the layout gets.
  void eachTextHasItsFace_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("caption") << "Label1"
                             << "MS Sans Serif" << 13 << false;
    QTest::newRow("value") << "AB"
                           << "MS Sans Serif" << 13 << true;
    QTest::newRow("angle value") << "ANG"
                                 << "MS Sans Serif" << 13 << false;
    QTest::newRow("coordinate tag") << "XA"
                                    << "MS Sans Serif" << 13 << true;
    QTest::newRow("panel title") << "Panel3"
                                 << "MS Sans Serif" << 16 << true;
    QTest::newRow("alfa caption") << "Label15"
                                  << "MS Sans Serif" << 16 << true;
    QTest::newRow("X button") << "BitBtn2"
                              << "MS Sans Serif" << 20 << true;
    QTest::newRow("Max caption") << "Label14"
                                 << "Tahoma" << 15 << false;
    QTest::newRow("point tag") << "PA"
                               << "Tahoma" << 24 << true;
    QTest::newRow("help view") << "RichEdit1"
                               << "MS Sans Serif" << 13 << false;
  }
  void eachTextHasItsFace() {
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    WindowFixture f;
    const QWidget *w = f.form->findChild<QWidget *>(control);
    QVERIFY(w);
    const QFontInfo info(w->font());
    QCOMPARE(info.family(), family);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
  }

  // Bold is the regular glyph overstruck one pixel to the right, its advance one wider.
  void boldIsTheRegularOverstruck() {
    for (int height : {11, 13, 16}) {
      const QFont regular = window::LayoutFont(height, false),
                  bold = window::LayoutFont(height, true);
      for (const QString glyph : {"8", "A", "m", "é"}) {
        QCOMPARE(QFontMetrics(bold).horizontalAdvance(glyph),
                 QFontMetrics(regular).horizontalAdvance(glyph) + 1);
        const QImage r = Drawn(glyph, regular), b = Drawn(glyph, bold);
        int inked = 0;
        for (int y = 0; y < b.height(); ++y)
          for (int x = 0; x < b.width(); ++x) {
            const bool expected = Ink(r, x, y) || Ink(r, x - 1, y);
            QVERIFY2(Ink(b, x, y) == expected,
                     qPrintable(QString("%1 at %2: %3,%4").arg(glyph).arg(height).arg(x).arg(y)));
            inked += expected;
          }
        QVERIFY(inked > 0);
      }
    }
  }

  // A value of seven characters stays in its slot of the results bar.
  void longValueFitsBeforeTheNextCaption() {
    WindowFixture f;
    f.form->AP->SetCaption("2762.76");
    QVERIFY2(f.form->AP->width() <= 47, qPrintable(QString::number(f.form->AP->width())));
    QVERIFY(f.form->AP->geometry().right() < f.form->Label6->x());
  }

  // The panel's title, centred with its trailing spaces, ends before the X button.
  void panelTitleLeavesRoomBeforeItsButton() {
    WindowFixture f;
    const QImage image = f.form->Panel3->grab().toImage();
    // The text's rows, within the bevel.
    const QRect text(0, 3, f.form->BitBtn2->x(), image.height() - 6);
    int rightmost = -1;
    for (int x = text.left(); x <= text.right(); ++x)
      if (CountPixels(image, QRect(x, text.top(), 1, text.height()), Qt::white) > 0)
        rightmost = x;
    QVERIFY(rightmost > 0);
    QVERIFY2(rightmost < f.form->BitBtn2->x() - 2, qPrintable(QString::number(rightmost)));
  }

  // The height of a caption's ink at one device pixel per pixel: the strike's 9 rows, the
  // figure the test at twice the density doubles.
  void captionInkIsTheStrikes() {
    WindowFixture f;
    const QImage image = f.Grab();
    QCOMPARE(InkRows(image, f.form->Label1->geometry(), Qt::black), 9);
  }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
