// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks pasted from a spreadsheet with Ctrl+V where the focus is: into a field of the
// three points, row by row in the form's order and never a line end in a field; into the
// targets' table, by the names of its header row. Each paste one step to undo.

#include "field_dialog_driver.h"
#include "fieldjob/field_job_model.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QTableView>

namespace {

const char *const kFields[] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta", "Sigma"};

class Dialog : public FieldDialogDriver {
public:
  using FieldDialogDriver::FieldDialogDriver;

  window::FieldJobModel &Job() const { return *d->findChild<window::FieldJobModel *>(); }
  // The block put on the clipboard and pasted with Ctrl+V into the field, its text selected.
  void PasteInto(const char *name, const QString &block) const {
    QGuiApplication::clipboard()->setText(block);
    QLineEdit *field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
  QStringList Texts() const {
    QStringList texts;
    for (const char *name : kFields)
      texts << Field(name)->text();
    return texts;
  }
  QString Label(const char *name) const { return d->findChild<QLabel *>(name)->text(); }
};

// No text of the job's three points holds a line end.
bool NoLineEnds(const fieldjob::FieldJob &job) {
  for (const std::string &text : job.threePoints)
    if (text.find_first_of("\r\n") != std::string::npos)
      return false;
  return job.directionSigma.find_first_of("\r\n") == std::string::npos;
}

} // namespace

class FieldPastesTest : public QObject {
  Q_OBJECT

private slots:
  // The dialog's numbers as a Spanish desk writes them.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

  void aBlockFillsTheFieldsInTheFormsOrder_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("texts"); // XA … beta, σ
    QTest::newRow("three rows of X and Y into XA")
        << "XA"
        << "4480718,204\t456104,775\r\n4480800,1\t456200,2\r\n4480900\t456000\r\n"
        << QStringList({"4480718,204", "456104,775", "4480800,1", "456200,2", "4480900", "456000",
                        "", "", "10"});
    QTest::newRow("a column of six into XA, a blank line among them")
        << "XA"
        << "1\n2\n3\n\n4\n5\n6\n"
        << QStringList({"1", "2", "3", "4", "5", "6", "", "", "10"});
    QTest::newRow("one row of eight, as ever")
        << "XA"
        << "2090,52\t-475,06\t825,91\t577,17\t422,10\t2225,14\t45°10'50\"\t65°31'20\"\n"
        << QStringList({"2090,52", "-475,06", "825,91", "577,17", "422,10", "2225,14", "45°10'50\"",
                        "65°31'20\"", "10"});
    QTest::newRow("two rows into XB")
        << "XB"
        << "10\t20\n30\t40\n"
        << QStringList({"", "", "10", "20", "30", "40", "", "", "10"});
    QTest::newRow("a copied cell with its line end")
        << "YC"
        << "2225,14\r\n"
        << QStringList({"", "", "", "", "", "2225,14", "", "", "10"});
    QTest::newRow("the angles and σ in a column")
        << "alfa"
        << "45,1234\n65,4321\n2,5\n"
        << QStringList({"", "", "", "", "", "", "45,1234", "65,4321", "2,5"});
  }
  void aBlockFillsTheFieldsInTheFormsOrder() {
    QFETCH(QString, field);
    QFETCH(QString, block);
    QFETCH(QStringList, texts);
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    const int steps = d.Job().UndoStack().count();
    d.PasteInto(qPrintable(field), block);
    QCOMPARE(d.Texts(), texts);
    QVERIFY(NoLineEnds(d.Job().Job()));
    // One step, undone whole.
    QCOMPARE(d.Job().UndoStack().count(), steps + 1);
    d.Key(Qt::Key_Z);
    QCOMPARE(d.Texts(), QStringList({"", "", "", "", "", "", "", "", "10"}));
    QVERIFY(f.messages.empty());
  }

  // Lines that hold more values than the fields from the one pasted into: nothing is
  // taken, the field keeps its text and the message says why.
  void aBlockThatDoesNotFitIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("said");
    QTest::newRow("five rows of two into XA")
        << "XA"
        << "1\t2\n3\t4\n5\t6\n7\t8\n9\t10\n"
        << "No se pegó nada: el bloque trae 10 valores en 5 líneas y desde XA caben 9 (de XA a σ).";
    QTest::newRow("three rows of X and Y into XC")
        << "XC"
        << "1\t2\n3\t4\n5\t6\n"
        << "No se pegó nada: el bloque trae 6 valores en 3 líneas y desde XC caben 5 (de XC a σ).";
  }
  void aBlockThatDoesNotFitIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, block);
    QFETCH(QString, said);
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.Type(qPrintable(field), "123");
    const QStringList before = d.Texts();
    const fieldjob::FieldJob job = d.Job().Job();
    const int steps = d.Job().UndoStack().count();
    d.PasteInto(qPrintable(field), block);
    QCOMPARE(d.Texts(), before);
    QVERIFY(d.Job().Job() == job);
    QCOMPARE(d.Job().UndoStack().count(), steps);
    QCOMPARE(d.Label("FieldMessage"), said);
    // The next key typed says again what the data give.
    d.Type(qPrintable(field), "1234");
    QVERIFY(!d.Label("FieldMessage").startsWith("No se pegó"));
  }

  // A block headed with the names a spreadsheet gives, north before east and a column the
  // table has none for: each column where its name says, the station as from the same
  // block in the table's order, and the column left out named.
  void aHeaderPlacesTheBlockByItsNames() {
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    auto *table = d.d->findChild<QTableView *>("FreeStationTargets");
    QTRY_VERIFY(table->hasFocus());
    QGuiApplication::clipboard()->setText("Punto\tNorte\tEste\tCota\tDirección\tDistancia\n"
                                          "1\t2320,000\t1210,000\t7\t399,84870\t382,753\n"
                                          "2\t1950,000\t1390,000\t7\t70,99411\t393,192\n"
                                          "3\t1700,000\t1150,000\t7\t133,35988\t335,410\n"
                                          "4\t1780,000\t760,000\t7\t215,64277\t325,576\n");
    d.Key(Qt::Key_V);
    const QAbstractItemModel *m = table->model();
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(m->index(0, 1).data().toString(), QString("1210,000")); // X, from "Este"
    QCOMPARE(m->index(0, 2).data().toString(), QString("2320,000")); // Y, from "Norte"
    QCOMPARE(m->index(3, 3).data().toString(), QString("215,64277"));
    QCOMPARE(m->index(3, 4).data().toString(), QString("325,576"));
    const QString x = d.Label("FreeStationResultXP"), y = d.Label("FreeStationResultYP");
    QVERIFY2(x.startsWith("1000,00") || x.startsWith("999,99"), qPrintable(x));
    QVERIFY2(y.startsWith("2000,00") || y.startsWith("1999,99"), qPrintable(y));
    QVERIFY2(d.Label("FreeStationMessage")
                 .endsWith("La cabecera «Cota» no es una columna de la tabla: su columna no se "
                           "pegó."),
             qPrintable(d.Label("FreeStationMessage")));
    QCOMPARE(d.Job().UndoStack().undoText(), QString("pegar 4 filas"));
    d.Key(Qt::Key_Z);
    QCOMPARE(m->rowCount(), 1);
  }
};

QTEST_MAIN(FieldPastesTest)
#include "field_pastes_test.moc"
