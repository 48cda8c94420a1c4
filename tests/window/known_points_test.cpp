// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A coordinate list imported through its preview, driven by keys: on the free station's
// page its points are the job's known points, apart from the sights, and a sight takes
// its coordinates from the point it names (typed, or chosen from the completion); on the
// three points' page the preview chooses A, B and C.

#include "field_dialog_driver.h"
#include "fieldjob/field_job_model.h"
#include "modal_answers.h"
#include "window/field/field_plan.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Targets seen exactly from X 1000, Y 2000 with the circle's zero at 37.1234 g, and three
// points of the office's list no one sighted; point 1 is listed a few metres off.
const char kList[] = "Punto;X;Y\r\n"
                     "1;1215,000;2320,000\r\n"
                     "2;1390,000;1950,000\r\n"
                     "3;1150,000;1700,000\r\n"
                     "4;760,000;1780,000\r\n"
                     "5;650,000;2150,000\r\n"
                     "6;930,000;2400,000\r\n"
                     "V7;1500,000;2500,000\r\n"
                     "V8;1600,000;2600,000\r\n"
                     "V9;1700,000;2700,000\r\n";

class Dialog : public FieldDialogDriver {
public:
  using FieldDialogDriver::FieldDialogDriver;

  window::FieldJobModel &Job() const { return *d->findChild<window::FieldJobModel *>(); }
  QTableView *Table() const { return d->findChild<QTableView *>("FreeStationTargets"); }
  QTableView *Known() const { return d->findChild<QTableView *>("FreeStationKnownPoints"); }
  const window::PlanData &Plan() const {
    return d->findChild<window::FieldPlan *>("FreeStationPlan")->Shown();
  }
  QString Label(const char *name) const { return d->findChild<QLabel *>(name)->text(); }

  // The list written to a file and imported with Ctrl+I, taken in its preview with Alt+I
  // once `choose` has had it.
  bool Import(const QTemporaryDir &dir, const QByteArray &list,
              const std::function<void(QWidget &)> &choose = {}) const {
    QFile file(dir.filePath("lista.csv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
      return false;
    file.close();
    auto take = [choose](QWidget *modal) {
      if (modal->objectName() != "CoordinateImportDialog")
        return false;
      if (choose)
        choose(*modal);
      QTest::keyClick(modal, Qt::Key_I, Qt::AltModifier);
      return true;
    };
    ModalAnswers answers({ModalAnswers::FileName(file.fileName()), take});
    Key(Qt::Key_I);
    return answers.AllGiven();
  }
  // To a cell of the targets' table with the keyboard: Ctrl+Home, then down and right.
  void GoTo(int row, int column) const {
    // The dialog active again once the preview has gone, as the window manager makes it.
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d))
      qWarning("the dialog did not become active");
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
      QTest::keyClick(Table(), Qt::Key_Down);
    for (int i = 0; i < column; ++i)
      QTest::keyClick(Table(), Qt::Key_Right);
  }
  // A cell typed over, key by key, and Return.
  void TypeCell(int row, int column, const QString &text) const {
    GoTo(row, column);
    // Key by key where the focus is: the first opens the cell's editor.
    for (const QChar c : text)
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
};

} // namespace

class KnownPointsTest : public QObject {
  Q_OBJECT

private slots:
  // The dialog's numbers as a Spanish desk writes them.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

  // Nine points imported, four of them sighted by name with their directions typed: four
  // targets and a station; point 1 typed with its own X and Y, which win over the list's.
  void nineKnownPointsFourSightedGiveAStation() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d.Import(dir, kList));
    QCOMPARE(d.Known()->model()->rowCount(), 9);
    QCOMPARE(d.Table()->model()->rowCount(), 1); // no target made of them
    QCOMPARE(d.Plan().listed.size(), std::size_t(9));

    const QStringList sights[] = {
        {"1", "399,84870"}, {"2", "70,99411"}, {"3", "133,35988"}, {"4", "215,64277"}};
    for (int row = 0; row < 4; ++row) {
      d.TypeCell(row, 0, sights[row][0]);
      d.TypeCell(row, 3, sights[row][1]);
    }
    // Point 1 is listed 5 m off: the station is off too, until its row has its own.
    QCOMPARE(d.Label("FreeStationResultRedundancy"), QString("1"));
    QVERIFY(!d.Label("FreeStationResultXP").startsWith("1000,00"));
    d.TypeCell(0, 1, "1210,000");
    d.TypeCell(0, 2, "2320,000");

    QCOMPARE(d.Table()->model()->rowCount(), 5);         // four targets and the empty row
    QCOMPARE(d.Job().Job().targets[1].x, std::string()); // taken, not written in
    QCOMPARE(d.Table()->model()->index(1, 1).data().toString(), QString("1390,000"));
    const QString x = d.Label("FreeStationResultXP"), y = d.Label("FreeStationResultYP");
    QVERIFY2(x.startsWith("1000,00") || x.startsWith("999,99"), qPrintable(x));
    QVERIFY2(y.startsWith("2000,00") || y.startsWith("1999,99"), qPrintable(y));
    QCOMPARE(d.Label("FreeStationResultRedundancy"), QString("1"));
    // The plan: the four sights at their places, the five others grey.
    QCOMPARE(d.Plan().targets.size(), std::size_t(4));
    QCOMPARE(double(d.Plan().targets[0].at.x), 1210.0);
    QCOMPARE(double(d.Plan().targets[1].at.x), 1390.0);
    QCOMPARE(d.Plan().listed.size(), std::size_t(5));
    QCOMPARE(d.Known()->model()->index(1, 3).data().toString(), QString("sí"));
    QCOMPARE(d.Known()->model()->index(6, 3).data().toString(), QString());

    // The record of the observations in the CSV: the coordinates the station was
    // computed from, the list's where the row took them, its own where it has them.
    {
      ModalAnswers answers({ModalAnswers::FileName(dir.filePath("resultados.csv"))});
      QVERIFY(d.Pick("FieldExportCsv"));
      QVERIFY(answers.AllGiven());
    }
    QFile csv(dir.filePath("resultados.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
    QStringList recorded;
    for (const QString &line : lines)
      if (QStringList({"1", "2", "3", "4"}).contains(line.section(';', 0, 0)))
        recorded << line.section(';', 0, 2);
    QCOMPARE(recorded, QStringList({"1;1210,000;2320,000", "2;1390,000;1950,000",
                                    "3;1150,000;1700,000", "4;760,000;1780,000"}));
    QVERIFY(f.messages.empty());
  }

  // A long list: the plan draws only the points inside its frame, at most a few hundred of
  // them, and says how many it leaves out; the rest of the plan stays readable.
  void aLongListIsDrawnInPart() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    // The nine points, 1600 on a grid of 20 m among them and 400 kilometres away.
    QByteArray list(kList);
    for (int i = 0; i < 1600; ++i)
      list += QString("G%1;%2;%3\r\n")
                  .arg(i)
                  .arg(610 + 20 * (i % 40))
                  .arg(1610 + 20 * (i / 40))
                  .toUtf8();
    for (int i = 0; i < 400; ++i)
      list += QString("F%1;%2;%3\r\n").arg(i).arg(400000 + i).arg(2000).toUtf8();
    QVERIFY(d.Import(dir, list));
    const QStringList sights[] = {
        {"1", "399,84870"}, {"2", "70,99411"}, {"3", "133,35988"}, {"4", "215,64277"}};
    for (int row = 0; row < 4; ++row) {
      d.TypeCell(row, 0, sights[row][0]);
      d.TypeCell(row, 3, sights[row][1]);
    }
    auto *plan = d.d->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    QCOMPARE(d.Plan().listed.size(), std::size_t(2005));
    const QImage image = plan->grab().toImage();
    QCOMPARE(plan->ListedNotDrawn(), std::size_t(2005) - window::FieldPlan::kMostListed);
    // The plan's white shows between the points, to its right edge.
    for (int x : {image.width() / 2, image.width() - 3}) {
      int white = 0;
      for (int y = 0; y < image.height(); ++y)
        white += image.pixelColor(x, y) == QColor(Qt::white);
      QVERIFY2(white > image.height() / 3, qPrintable(QString("%1 at %2").arg(white).arg(x)));
    }
    // The station and its sights are still drawn over them.
    QVERIFY(!d.Label("FreeStationResultXP").isEmpty());
    QVERIFY(f.messages.empty());
  }

  // A second list on the free station's page: its preview names the sights that take
  // their coordinates from the first list and that the new one does not hold, before the
  // user takes it; a sight with its own X and Y loses nothing.
  void aSecondListNamesTheSightsItLoses_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("warning");
    QTest::newRow("two lost")
        << QByteArray("Punto;X;Y\r\n3;1150,000;1700,000\r\n4;760,000;1780,000\r\n")
        << QString("Antena y Pozo no están en la lista nueva: sus visuales quedarán sin "
                   "coordenadas.");
    QTest::newRow("one lost")
        << QByteArray("Punto;X;Y\r\nPozo;1390,000;1950,000\r\n")
        << QString("Antena no está en la lista nueva: su visual quedará sin coordenadas.");
    QTest::newRow("all held") << QByteArray("Punto;X;Y\r\nAntena;1;2\r\n Pozo ;3;4\r\n")
                              << QString();
  }
  void aSecondListNamesTheSightsItLoses() {
    QFETCH(QByteArray, list);
    QFETCH(QString, warning);
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d.Import(dir, "Punto;X;Y\r\nAntena;1215,000;2320,000\r\nPozo;1390,000;"
                          "1950,000\r\nTorre;1150,000;1700,000\r\n"));
    d.TypeCell(0, 0, "Antena");
    d.TypeCell(1, 0, "Pozo");
    d.TypeCell(2, 0, "Torre"); // with X and Y of its own
    d.TypeCell(2, 1, "1150");
    d.TypeCell(2, 2, "1700");
    QString shown;
    QVERIFY(d.Import(dir, list, [&](QWidget &preview) {
      auto *label = preview.findChild<QLabel *>("ImportLostSights");
      shown = label && label->isVisibleTo(&preview) ? label->text() : QString();
    }));
    QCOMPARE(shown, warning);
  }

  // A name begun in the point's cell is completed from the known points; the one chosen
  // sights that point.
  void aKnownPointIsChosenInThePointsCell() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d.Import(dir, kList));
    d.GoTo(0, 0);
    QTest::keyClicks(QApplication::focusWidget(), "v");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && editor->completer());
    QTRY_VERIFY(editor->completer()->popup()->isVisible());
    QCOMPARE(editor->completer()->completionCount(), 3);
    QWidget *popup = editor->completer()->popup();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(d.Job().Job().targets.at(0).name, std::string("V8"));
    QCOMPARE(d.Plan().targets.size(), std::size_t(0)); // no direction yet
    d.TypeCell(0, 3, "12,5");
    QCOMPARE(d.Plan().targets.size(), std::size_t(1));
    QCOMPARE(double(d.Plan().targets[0].at.x), 1600.0);
    QCOMPARE(double(d.Plan().targets[0].at.y), 2600.0);
    QCOMPARE(d.Plan().listed.size(), std::size_t(8));
  }

  // Known points selected and removed with Delete: one step, undone with Ctrl+Z.
  void knownPointsAreRemovedAsOneStep() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(d.Import(dir, kList));
    QTableView *known = d.Known();
    known->setFocus();
    QTest::keyClick(known, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(known, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(known, Qt::Key_Delete);
    QCOMPARE(known->model()->rowCount(), 7);
    QCOMPARE(known->model()->index(0, 0).data().toString(), QString("3"));
    QCOMPARE(d.Job().UndoStack().undoText(), QString("quitar 2 puntos conocidos"));
    d.Key(Qt::Key_Z);
    QCOMPARE(known->model()->rowCount(), 9);
    QCOMPARE(known->model()->index(0, 0).data().toString(), QString("1"));
  }

  // On the three points' page the preview chooses A, B and C, the first three at first.
  void thePreviewChoosesABAndC() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    QStringList offered;
    QVERIFY(d.Import(dir, kList, [&](QWidget &preview) {
      auto *a = preview.findChild<QComboBox *>("ImportPointA");
      for (const char *name : {"ImportPointA", "ImportPointB", "ImportPointC"})
        offered << preview.findChild<QComboBox *>(name)->currentText();
      // A: the list's last point, by the keyboard.
      a->setFocus();
      QTest::keyClick(a, Qt::Key_End);
      // Each choice has its own access key, used once in the preview.
      QStringList keys;
      for (QWidget *w : preview.findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
          text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
          text = button->text();
        const qsizetype amp = text.indexOf('&');
        if (amp >= 0 && amp + 1 < text.size())
          keys << text.mid(amp + 1, 1).toLower();
      }
      QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
      for (const auto &[key, box] :
           {std::pair(Qt::Key_A, "ImportPointA"), std::pair(Qt::Key_C, "ImportPointC"),
            std::pair(Qt::Key_B, "ImportPointB")}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), preview.findChild<QComboBox *>(box));
      }
    }));
    QCOMPARE(offered, QStringList({"1", "2", "3"}));
    QCOMPARE(d.Field("XA")->text(), QString("1700,000"));
    QCOMPARE(d.Field("YA")->text(), QString("2700,000"));
    QCOMPARE(d.Field("XB")->text(), QString("1390,000"));
    QCOMPARE(d.Field("YC")->text(), QString("1700,000"));
    QCOMPARE(d.Job().UndoStack().undoText(), QString("importar «lista.csv»"));
  }

  // A list of two points gives A and B and leaves C empty, never the C typed before: the
  // page then says C is missing.
  void aListOfTwoPointsLeavesCEmpty() {
    WindowFixture f;
    QTemporaryDir dir;
    Dialog d(f);
    QVERIFY(d.d);
    d.Type("XC", "422,10");
    d.Type("YC", "2225,14");
    QString third;
    QVERIFY(d.Import(dir, "P1 100 200\nP2 300 400\n", [&](QWidget &preview) {
      third = preview.findChild<QComboBox *>("ImportPointC")->currentText();
    }));
    QCOMPARE(third, QString("— (vacío)"));
    QCOMPARE(d.Field("XB")->text(), QString("300"));
    QCOMPARE(d.Field("XC")->text(), QString());
    QCOMPARE(d.Field("YC")->text(), QString());
    QVERIFY2(d.Label("FieldMessage").contains("XC"), qPrintable(d.Label("FieldMessage")));
  }
};

QTEST_MAIN(KnownPointsTest)
#include "known_points_test.moc"
