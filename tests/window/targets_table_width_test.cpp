// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On a projector: at twice the density on a screen of 1600 × 1200 pixels the free
// station's table of targets shows all its columns, each header whole, without scrolling
// sideways, empty and with more targets than it has room for (a scroll bar beside them).
// Run with QT_SCALE_FACTOR=2 on that screen.

#include "free_station_targets.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

class TargetsTableWidthTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  void allColumnsShow_data() {
    QTest::addColumn<int>("targets");
    QTest::newRow("empty") << 0;
    QTest::newRow("more than it shows") << 40;
  }
  void allColumnsShow() {
    QFETCH(int, targets);
    WindowFixture f;
    QVERIFY(f.PickFromMenu("FieldData"));
    auto *dialog = f.form->findChild<QDialog *>("FieldDataDialog");
    QVERIFY(dialog && QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->screen()->availableGeometry().size() * dialog->devicePixelRatio(),
             QSize(1600, 1200));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    auto *table = dialog->findChild<QTableView *>("FreeStationTargets");
    QVERIFY(table && table->isVisible());
    if (targets > 0) {
      QGuiApplication::clipboard()->setText(TargetsBlock(targets));
      table->setFocus();
      QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    }
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    const QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < table->model()->columnCount(); ++c) {
      const QString name = table->model()->headerData(c, Qt::Horizontal).toString();
      QVERIFY2(table->columnViewportPosition(c) >= 0 &&
                   table->columnViewportPosition(c) + table->columnWidth(c) <=
                       table->viewport()->width(),
               qPrintable(name));
      QVERIFY2(header->sectionSizeHint(c) <= table->columnWidth(c), qPrintable(name));
    }
  }
};

QTEST_MAIN(TargetsTableWidthTest)
#include "targets_table_width_test.moc"
