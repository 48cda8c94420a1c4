// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field job's targets in a plain table view: its keys and its mouse edit the job.

#include "fieldjob/field_job_model.h"
#include "fieldjob/field_targets_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>
#include <QTest>

using window::FieldJobModel;
using window::FieldTargetsModel;

class TargetsViewTest : public QObject {
  Q_OBJECT

private slots:
  // Typing into a cell and pressing Enter, and a click on the used box.
  void aTableViewEditsTheTargets() {
    FieldJobModel job;
    FieldTargetsModel table(job);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(table.insertRows(0, 2));
    QTableView view;
    view.setModel(&table);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setCurrentIndex(table.index(1, FieldTargetsModel::X));
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClick(&view, '1');
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &view);
    QTest::keyClicks(editor, " 381,5");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text once back in the event loop.
    QTRY_COMPARE(job.Job().targets[1].x, "1 381,5");
    QVERIFY(job.IsModified());

    const QRect box = view.visualRect(table.index(0, FieldTargetsModel::Used));
    QVERIFY(job.Job().targets[0].used);
    // The check box sits at the cell's left, centred in its height.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(box.left() + 10, box.center().y()));
    QVERIFY(!job.Job().targets[0].used);
  }
};

QTEST_MAIN(TargetsViewTest)
#include "targets_view_test.moc"
