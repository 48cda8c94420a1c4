// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field job's model and its targets' table: edits reach the job and mark it changed
// (an edit to the same text does not), and a block pasted from a spreadsheet fills the rows from
// the cell it is pasted into.

#include "fieldjob/field_job_model.h"
#include "fieldjob/field_targets_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using fieldjob::FieldJob;
using fieldjob::FieldTarget;
using window::FieldJobModel;
using window::FieldTargetsModel;

using Targets = std::vector<FieldTarget>;
Q_DECLARE_METATYPE(Targets)

class FieldJobModelTest : public QObject {
  Q_OBJECT

private slots:
  void anEditMarksTheJobChangedOnlyWhenItChangesAText() {
    FieldJobModel model;
    QSignalSpy changed(&model, &FieldJobModel::Changed);
    QSignalSpy modified(&model, &FieldJobModel::ModifiedChanged);
    model.SetDirectionSigma("10"); // the text it holds
    model.SetUnit(compute::AngleUnit::Grads);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.IsModified());
    model.SetThreePointText(fieldjob::ThreePointField::Beta, "45°10'");
    QCOMPARE(model.Job().Text(fieldjob::ThreePointField::Beta), "45°10'");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);
    QVERIFY(model.IsModified());
    model.MarkSaved("/tmp/a.iijob");
    QVERIFY(!model.IsModified());
    QCOMPARE(model.DisplayName(), QString("a.iijob"));
    model.Replace(FieldJob{}, {});
    QCOMPARE(model.DisplayName(), QString("Sin título"));
  }

  void rowsAreInsertedAndRemovedInTheJob() {
    FieldJobModel job;
    FieldTargetsModel table(job);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(table.insertRows(0, 3));
    table.setData(table.index(0, 0), "A", Qt::EditRole);
    table.setData(table.index(2, 0), "C", Qt::EditRole);
    QVERIFY(table.removeRows(1, 1));
    QCOMPARE(job.Job().targets.size(), 2u);
    QCOMPARE(job.Job().targets[1].name, "C");
    QVERIFY(!table.removeRows(1, 2)); // past the end: nothing
    QCOMPARE(table.rowCount(), 3);    // and the empty row at the end
    // A job opened in place of it resets the table.
    FieldJob other;
    other.targets.resize(5);
    job.Replace(other, {});
    QCOMPARE(table.rowCount(), 6);
  }

  void aPastedBlockFillsTheTable_data() {
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("taken");
    QTest::addColumn<Targets>("targets");
    QTest::newRow("rows from a spreadsheet, with a header, into an empty table")
        << 0 << 0 << 0
        << "Punto\tX\tY\tDirección\tDistancia\r\n"
           "P1\t1000,00\t2000,00\t0,0000\t152,345\r\n"
           "P2\t1 100.5\t2050\t101.2345\t\r\n"
        << 2
        << Targets{{"P1", "1000,00", "2000,00", "0,0000", "152,345", true},
                   {"P2", "1 100.5", "2050", "101.2345", "", true}};
    QTest::newRow("no header, numeric point names, over and past the rows")
        << 1 << 0 << 0 << "12\t1\t2\t3\t4\t0\n13\t5\t6\t7\t\tsí\n"
        << 2 << Targets{{"12", "1", "2", "3", "4", false}, {"13", "5", "6", "7", "", true}};
    QTest::newRow("a column of directions from the second row")
        << 3 << 1 << 3 << "Dirección\n100.1\n45°10'50\"\n"
        << 2 << Targets{{}, {"", "", "", "100.1", "", true}, {"", "", "", "45°10'50\"", "", true}};
    QTest::newRow("quoted cells, a cell past the last column left out")
        << 0 << 0 << 0 << "\"Torre, iglesia\"\t\"1\"\"2\"\t3\t4\t5\tno\textra\n"
        << 1 << Targets{{"Torre, iglesia", "1\"2", "3", "4", "5", false}};
    QTest::newRow("a mistyped number is kept as typed, not taken for a header")
        << 0 << 0 << 0 << "P1\t1e3\t2000\t0\t\n"
        << 1 << Targets{{"P1", "1e3", "2000", "0", "", true}};
  }
  void aPastedBlockFillsTheTable() {
    QFETCH(int, rowsBefore);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, block);
    QFETCH(int, taken);
    QFETCH(Targets, targets);
    FieldJobModel job;
    FieldTargetsModel table(job);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    job.InsertTargets(0, rowsBefore);
    job.MarkSaved({});
    QSignalSpy changed(&job, &FieldJobModel::Changed);
    QCOMPARE(table.Paste(row, column, block), taken);
    QCOMPARE(changed.count(), 1); // one change, one recompute
    QVERIFY(job.IsModified());
    QCOMPARE(job.Job().targets.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
      QVERIFY2(job.Job().targets[i] == targets[i], qPrintable(QString("row %1").arg(i)));
  }
};

QTEST_MAIN(FieldJobModelTest)
#include "field_job_model_test.moc"
