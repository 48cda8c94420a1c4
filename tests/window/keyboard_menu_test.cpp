// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Menus asked for from the keyboard, and Qt's own menus in the program's language: Shift+F10
// opens the surface menu at the pointer over the surface, else at the window's centre; a
// text control's own menu comes first and reads Spanish under an English locale.

#include "window_fixture.h"

#include <QCursor>
#include <QTimer>

Q_DECLARE_METATYPE(QPoint)

namespace {

// The texts of the menu that pops up while `open` runs, which is closed at once: a menu
// run modally (a text control's own) returns only when closed.
QStringList TextsOfMenuOpenedBy(const std::function<void()> &open) {
  QStringList texts;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    for (const QAction *a : menu->actions())
      if (!a->isSeparator())
        texts << a->text().section('\t', 0, 0).remove('&');
    menu->close();
    watch.stop();
  });
  watch.start();
  open();
  if (!QTest::qWaitFor([&] { return !watch.isActive(); }, 2000))
    texts << "<no menu>";
  return texts;
}

} // namespace

class KeyboardMenuTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallWindowLook();
  }

  // With the focus on a control that has no menu of its own (Tab from the memo to the
  // panel's button), Shift+F10 opens the surface menu.
  void shiftF10OpensTheSurfaceMenu_data() {
    QTest::addColumn<QPoint>("pointer"); // in the window, or none
    QTest::addColumn<bool>("atPointer");
    QTest::newRow("pointer on the surface") << QPoint(300, 300) << true;
    QTest::newRow("pointer on a tag") << QPoint(40, 108) << true;
    QTest::newRow("pointer on the results bar") << QPoint(400, 10) << false;
    QTest::newRow("pointer on the panel") << QPoint(650, 400) << false;
    QTest::newRow("pointer outside the window") << QPoint(-40, -40) << false;
  }
  void shiftF10OpensTheSurfaceMenu() {
    QFETCH(QPoint, pointer);
    QFETCH(bool, atPointer);
    WindowFixture f;
    TForm1 &w = *f.form;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
    QTest::keyClick(w.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.BitBtn2));
    QCursor::setPos(w.mapToGlobal(pointer));
    QMenu *menu = f.features->Menu();
    QVERIFY(!menu->isVisible());
    QTest::keyClick(w.BitBtn2, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    const QPoint expected =
        atPointer ? w.mapToGlobal(pointer) : w.mapToGlobal(w.ClientRect().center());
    QCOMPARE(menu->pos(), expected);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
  }

  // The memo's own menu, from a right click or from Shift+F10 with the focus in it, reads
  // Spanish; the surface menu does not open over it.
  void memoMenuReadsSpanish_data() {
    QTest::addColumn<bool>("fromKeyboard");
    QTest::newRow("right click") << false;
    QTest::newRow("Shift+F10") << true;
  }
  void memoMenuReadsSpanish() {
    QFETCH(bool, fromKeyboard);
    WindowFixture f;
    TForm1 &w = *f.form;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Memo1));
    const QPoint memo = w.Memo1->geometry().center();
    const QStringList texts = TextsOfMenuOpenedBy([&] {
      if (fromKeyboard) {
        QTest::keyClick(w.Memo1, Qt::Key_F10, Qt::ShiftModifier);
      } else {
        f.Press(memo, Qt::RightButton);
        f.Release(memo, Qt::RightButton);
      }
    });
    QVERIFY(!f.features->Menu()->isVisible());
    QVERIFY2(texts.contains("Pegar") && texts.contains("Deshacer") && texts.contains("Copiar"),
             qPrintable(texts.join(", ")));
    for (const char *english : {"Paste", "Undo", "Copy", "Select All"})
      QVERIFY2(!texts.contains(english), qPrintable(texts.join(", ")));
  }
};

QTEST_MAIN(KeyboardMenuTest)
#include "keyboard_menu_test.moc"
