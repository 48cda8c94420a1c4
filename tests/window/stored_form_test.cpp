// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form alone, built and linked without the features beyond it: it lays out,
// recomputes on a drag and draws its figure, and offers no menu of its own.

#include "toolkit/delivery.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"

#include <QMenu>
#include <QTest>

class StoredFormTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { window::InstallLayoutFonts(); }

  void recomputesAndDrawsWithNothingInstalled() {
    std::vector<std::string> messages;
    const toolkit::ErrorReporter previous =
        toolkit::SetErrorReporter([&](const std::string &m) { messages.push_back(m); });
    {
      TForm1 form;
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, QPoint(330, 76)); // B
      QTest::mouseMove(form.windowHandle(), QPoint(300, 60));
      QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(300, 60));
      QCOMPARE(form.B->pos(), QPoint(300, 60));
      QVERIFY(form.XP->text() != "XP"); // computed
      QCOMPARE(form.Canvas().Figure().size(), std::size_t(5));
      // A right click on the bare surface opens nothing.
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(400, 300));
      QVERIFY(!QApplication::activePopupWidget());
      QVERIFY(form.findChildren<QMenu *>().isEmpty());
    }
    toolkit::SetErrorReporter(previous);
    QVERIFY(messages.empty());
  }
};

QTEST_MAIN(StoredFormTest)
#include "stored_form_test.moc"
