// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the field job, through the user's path: a block pasted with Ctrl+V and
// emptied with Delete, cells and fields typed key by key, the table's keys, "Tomar de la
// ventana", a job opened or made new in place of another; Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
// wherever the focus is, the menu "Editar" naming the step, and the title's mark
// following the job back to what was saved.

#include "field_dialog_driver.h"
#include "fieldjob/field_job_file.h"
#include "free_station_targets.h"
#include "modal_answers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using Cells = QList<QStringList>;

class Dialog : public FieldDialogDriver {
public:
  using FieldDialogDriver::FieldDialogDriver;
  QComboBox *Unit() const { return d->findChild<QComboBox *>("FieldUnit"); }
  QTableView *Table() const { return d->findChild<QTableView *>("FreeStationTargets"); }
  QAbstractItemModel *Targets() const { return Table()->model(); }
  QString Label(const char *name) const {
    const auto *label = d->findChild<QLabel *>(name);
    return label ? label->text() : QString("<no %1>").arg(name);
  }
  QString FreeStationX() const { return Label("FreeStationResultXP"); }
  QStringList Texts() const {
    QStringList texts;
    for (const char *name : {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta", "Sigma"})
      texts << Field(name)->text();
    return texts;
  }
  // The targets' table as shown: each row's texts and its used box.
  Cells Shown() const {
    Cells cells;
    const QAbstractItemModel *m = Targets();
    for (int row = 0; row < m->rowCount(); ++row) {
      QStringList line;
      for (int column = 0; column < m->columnCount(); ++column) {
        const QModelIndex cell = m->index(row, column);
        line << (column == 5 ? m->data(cell, Qt::CheckStateRole).toString()
                             : m->data(cell).toString());
      }
      cells << line;
    }
    return cells;
  }

  void Undo() const { Key(Qt::Key_Z); }
  // Keys typed one at a time into a field, from its end.
  void TypeInto(const char *field, const QString &keys) const {
    Field(field)->setFocus();
    QTest::keyClick(Field(field), Qt::Key_End);
    QTest::keyClicks(Field(field), keys);
  }
  // Keys typed where the focus is, one at a time: the first opens a cell's editor, which
  // takes the others.
  static void Keys(const QString &text) {
    for (const QChar c : text)
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  // The free station's page, from the three points' with Ctrl+Tab.
  void ToFreeStation() const { Key(Qt::Key_Tab, Qt::ControlModifier); }
  // A block put on the clipboard and pasted with Ctrl+V where the focus is.
  void Paste(const QString &block) const {
    QGuiApplication::clipboard()->setText(block);
    Key(Qt::Key_V);
  }
  // To a cell of the table with the keyboard: Ctrl+Home, then down and right.
  void GoTo(int row, int column) const {
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
      QTest::keyClick(Table(), Qt::Key_Down);
    for (int i = 0; i < column; ++i)
      QTest::keyClick(Table(), Qt::Key_Right);
  }
  // The items of the menu "Editar" as it shows them, opened with Alt+E and closed with
  // Escape; the keys given back to where they were.
  QStringList EditMenu() const {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    Key(Qt::Key_E, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return {"<no menu>"};
    QStringList items;
    for (const QAction *action : menu->actions())
      items << action->text().remove('&') + (action->isEnabled() ? "" : " (inactivo)");
    QTest::keyClick(menu, Qt::Key_Escape);
    if (focus)
      focus->setFocus();
    return items;
  }
};

const QString kEight = TargetsBlock(8);

} // namespace

class FieldJobUndoTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  // The block pasted stays selected and one Delete empties it all; Ctrl+Z gives it back
  // and the station with it, either redo key takes it away again.
  void aBlockDeletedComesBackWithItsStation_data() {
    QTest::addColumn<int>("redoModifiers");
    QTest::addColumn<int>("redoKey");
    QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier) << int(Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z);
  }
  void aBlockDeletedComesBackWithItsStation() {
    QFETCH(int, redoModifiers);
    QFETCH(int, redoKey);
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer (inactivo)", "Rehacer (inactivo)"}));
    d.ToFreeStation();
    d.Paste(kEight);
    const Cells pasted = d.Shown();
    QCOMPARE(pasted.size(), 9);
    const QString station = d.FreeStationX();
    QVERIFY2(station.endsWith(" m"), qPrintable(station));
    QCOMPARE(d.Table()->selectionModel()->selectedIndexes().size(), 8 * 6);

    d.Key(Qt::Key_Delete, Qt::NoModifier);
    for (int row = 0; row < 8; ++row)
      QCOMPARE(d.Shown()[row].mid(0, 5), QStringList(5, QString()));
    QVERIFY(d.FreeStationX().isEmpty());
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer borrar", "Rehacer (inactivo)"}));

    d.Undo();
    QCOMPARE(d.Shown(), pasted);
    QCOMPARE(d.FreeStationX(), station);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer pegar 8 filas", "Rehacer borrar"}));

    d.Key(redoKey, Qt::KeyboardModifiers(redoModifiers));
    QVERIFY(d.FreeStationX().isEmpty());
    QCOMPARE(d.Shown()[0].mid(0, 5), QStringList(5, QString()));
    d.Undo();
    QCOMPARE(d.Shown(), pasted);
    // The paste itself: the table empty again.
    d.Undo();
    QCOMPARE(d.Targets()->rowCount(), 1);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer (inactivo)", "Rehacer pegar 8 filas"}));
    QVERIFY(!d.d->isWindowModified());
    QVERIFY(f.messages.empty());
  }

  // Keys typed into one field are one step, whose Ctrl+Z in the field takes them all;
  // another field's are another step.
  void aFieldsTypingIsOneStep() {
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.TypeInto("XA", "12");
    d.TypeInto("XA", "34");
    QTest::keyClick(d.Field("XA"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.Field("YA"));
    QTest::keyClicks(d.Field("YA"), "56");
    d.Undo();
    QCOMPARE(d.Field("YA")->text(), QString());
    QCOMPARE(d.Field("XA")->text(), QString("1234"));
    d.Undo();
    QCOMPARE(d.Field("XA")->text(), QString());
    QVERIFY(!d.d->isWindowModified());
    d.Key(Qt::Key_Y);
    QCOMPARE(d.Field("XA")->text(), QString("1234"));
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer escribir XA", "Rehacer escribir YA"}));
    // Typing again after an undo is a step of its own, and drops what was undone.
    d.TypeInto("XA", "9");
    d.Undo();
    QCOMPARE(d.Field("XA")->text(), QString("1234"));
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer escribir XA", "Rehacer escribir XA"}));
    QVERIFY(f.messages.empty());
  }

  // A step undone or redone from the other page brings its own page into view, with the
  // change in sight: nothing changes out of the user's sight.
  void aStepUndoneFromTheOtherPageShowsItsPage() {
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    auto *pages = d.d->findChild<QTabWidget *>("FieldPages");
    d.TypeInto("XA", "12");
    d.ToFreeStation();
    QCOMPARE(pages->currentIndex(), 1);
    d.Table()->setFocus();
    d.Paste(kEight);
    QCOMPARE(d.Targets()->index(7, 0).data().toString(), QString("8"));
    d.Key(Qt::Key_Tab, Qt::ControlModifier); // back to the three points
    QCOMPARE(pages->currentIndex(), 0);
    d.Undo(); // the paste, made on the free station's page
    QTRY_COMPARE(pages->currentIndex(), 1);
    QCOMPARE(d.Targets()->index(0, 0).data().toString(), QString());
    d.Undo(); // the typing, made on the three points'
    QTRY_COMPARE(pages->currentIndex(), 0);
    QCOMPARE(d.Field("XA")->text(), QString());
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    d.Key(Qt::Key_Y); // the typing again, from the free station's page
    QTRY_COMPARE(pages->currentIndex(), 0);
    QCOMPARE(d.Field("XA")->text(), QString("12"));
    QVERIFY(f.messages.empty());
  }

  // A cell typed and committed is one step; Ctrl+Z while its editor is open takes back
  // what it was typed, and nothing before it.
  void aCellsEditIsOneStep() {
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.ToFreeStation();
    d.Paste(kEight);
    const Cells pasted = d.Shown();
    d.GoTo(2, 1);
    d.Keys("1500");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), d.Table()); // the editor closed
    QCOMPARE(d.Shown()[2][1], QString("1500"));
    // The same cell edited again: another step.
    d.Keys("1600");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), d.Table());
    QCOMPARE(d.Shown()[2][1], QString("1600"));
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer escribir X en la fila 3", "Rehacer (inactivo)"}));
    d.Undo();
    QCOMPARE(d.Shown()[2][1], QString("1500"));
    d.Undo();
    QCOMPARE(d.Shown(), pasted);

    // Into the empty row at the end: the target it made goes with the keys.
    d.GoTo(8, 0);
    d.Keys("P9");
    QCOMPARE(d.Targets()->rowCount(), 10);
    QVERIFY(QApplication::focusWidget() != d.Table()); // the cell's editor
    d.Undo();
    QCOMPARE(d.Shown(), pasted);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer pegar 8 filas", "Rehacer escribir el punto en "
                                                                  "la fila 9"}));
    QVERIFY(f.messages.empty());
  }

  // Each of the table's keys is one step, undone alone.
  void eachOfTheTablesKeysIsOneStep_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("step");
    QTest::newRow("Insert") << 2 << 0 << int(Qt::Key_Insert) << int(Qt::NoModifier)
                            << "insertar una fila";
    QTest::newRow("Ctrl+Delete") << 2 << 3 << int(Qt::Key_Delete) << int(Qt::ControlModifier)
                                 << "eliminar una fila";
    QTest::newRow("Delete") << 4 << 3 << int(Qt::Key_Delete) << int(Qt::NoModifier) << "borrar";
    QTest::newRow("Space on Usar")
        << 1 << 5 << int(Qt::Key_Space) << int(Qt::NoModifier) << "no usar la fila 2";
  }
  void eachOfTheTablesKeysIsOneStep() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, step);
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.ToFreeStation();
    d.Paste(kEight);
    const Cells pasted = d.Shown();
    const QString station = d.FreeStationX();
    d.GoTo(row, column);
    QTest::keyClick(d.Table(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(d.Shown() != pasted);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer " + step, "Rehacer (inactivo)"}));
    d.Undo();
    QCOMPARE(d.Shown(), pasted);
    QCOMPARE(d.FreeStationX(), station);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer pegar 8 filas", "Rehacer " + step}));
    QVERIFY(f.messages.empty());
  }

  // "Tomar de la ventana" is one step that gives back the fields and the unit as they
  // were; it is offered on the three points' page alone.
  void takingTheWindowsFigureIsUndoneWhole() {
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.Unit()->setFocus();
    QTest::keyClick(d.Unit(), Qt::Key_Down); // degrees
    d.TypeInto("XA", "123");
    d.TypeInto("Sigma", "5");
    const QStringList typed = d.Texts();
    QCOMPARE(typed[8], QString("35"));
    auto *take = d.d->findChild<QAbstractButton *>("FieldTake");
    QVERIFY(take && take->isVisible());
    QTest::mouseClick(take, Qt::LeftButton);
    QCOMPARE(d.Unit()->currentIndex(), 0);
    QVERIFY(d.Texts() != typed);
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer tomar de la ventana", "Rehacer (inactivo)"}));
    d.Undo();
    QCOMPARE(d.Texts(), typed);
    QCOMPARE(d.Unit()->currentIndex(), 1);

    d.Field("XA")->setFocus();
    d.ToFreeStation();
    QVERIFY(!take->isVisible());
    d.Key(Qt::Key_T, Qt::AltModifier);
    QCOMPARE(d.Texts(), typed);
    QCOMPARE(d.EditMenu(),
             QStringList({"Deshacer escribir σ de una dirección", "Rehacer tomar de la ventana"}));
    d.Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(take->isVisible());
    QVERIFY(f.messages.empty());
  }

  // A job opened or made new in place of a changed one, by mistake: Ctrl+Z gives it back
  // as it was, its page, its name and its unsaved mark; Ctrl+Y takes the other again.
  void aJobReplacedByMistakeComesBack_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("step");
    QTest::newRow("Abrir") << int(Qt::Key_O) << "abrir «otro.iijob»";
    QTest::newRow("Nuevo") << int(Qt::Key_N) << "nuevo trabajo";
  }
  void aJobReplacedByMistakeComesBack() {
    QFETCH(int, key);
    QFETCH(QString, step);
    WindowFixture f;
    QTemporaryDir dir;
    fieldjob::FieldJob other;
    other.Text(fieldjob::ThreePointField::XA) = "111";
    QVERIFY(window::WriteFieldJobFile(other, dir.filePath("otro.iijob")).isEmpty());
    Dialog d(f);
    QVERIFY(d.d);
    d.TypeInto("XA", "2090.52");
    d.ToFreeStation();
    d.Paste(kEight);
    const Cells pasted = d.Shown();
    const QString station = d.FreeStationX();
    const QString title = d.d->windowTitle();
    {
      std::deque<ModalAnswers::Answer> expected = {ModalAnswers::Click("Descartar")};
      if (key == Qt::Key_O)
        expected.push_back(ModalAnswers::FileName(dir.filePath("otro.iijob")));
      ModalAnswers answers(expected);
      d.Key(key);
      QVERIFY(answers.AllGiven());
    }
    QCOMPARE(d.Targets()->rowCount(), 1);
    QVERIFY(!d.d->isWindowModified());
    const QString replaced = d.d->windowTitle();
    QCOMPARE(d.EditMenu(), QStringList({"Deshacer " + step, "Rehacer (inactivo)"}));

    d.Undo();
    QCOMPARE(d.Shown(), pasted);
    QCOMPARE(d.FreeStationX(), station);
    QCOMPARE(d.Field("XA")->text(), QString("2090.52"));
    QCOMPARE(d.d->findChild<QTabWidget *>("FieldPages")->currentIndex(), 1);
    QCOMPARE(d.d->windowTitle(), title);
    QVERIFY(d.d->isWindowModified());

    d.Key(Qt::Key_Y);
    QCOMPARE(d.Targets()->rowCount(), 1);
    QCOMPARE(d.Field("XA")->text(), key == Qt::Key_O ? QString("111") : QString());
    QCOMPARE(d.d->windowTitle(), replaced);
    QVERIFY(!d.d->isWindowModified());
    QVERIFY(f.messages.empty());
  }

  // The title's mark follows the job: undone back to what was saved it goes, redone or
  // undone past the save it comes back. Keys typed after a save are a step of their own.
  void theTitlesMarkFollowsUndoToTheSavedJob() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.TypeInto("XA", "100");
    {
      ModalAnswers answers({ModalAnswers::FileName(dir.filePath("guardado.iijob"))});
      d.Key(Qt::Key_S);
      QVERIFY(answers.AllGiven());
    }
    QVERIFY(!d.d->isWindowModified());
    d.TypeInto("XA", "5");
    QCOMPARE(d.Field("XA")->text(), QString("1005"));
    QVERIFY(d.d->isWindowModified());
    d.Undo();
    QCOMPARE(d.Field("XA")->text(), QString("100"));
    QVERIFY(!d.d->isWindowModified());
    d.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(d.d->isWindowModified());
    d.Undo();
    d.Undo(); // past the save
    QCOMPARE(d.Field("XA")->text(), QString());
    QVERIFY(d.d->isWindowModified());
    d.Key(Qt::Key_Y);
    QCOMPARE(d.Field("XA")->text(), QString("100"));
    QVERIFY(!d.d->isWindowModified());
    QCOMPARE(d.d->windowTitle(), QString("guardado.iijob[*] — Datos de campo"));
    QVERIFY(f.messages.empty());
  }
};

QTEST_MAIN(FieldJobUndoTest)
#include "field_job_undo_test.moc"
