// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One job, three outputs: the copy (Alt+C), the CSV export and the PDF report of each page
// carry the same numbers, each written the same way, for the same station.

#include "field_dialog_driver.h"
#include "free_station_targets.h"
#include "modal_answers.h"
#include "tests/system_program.h"

#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <map>

namespace {

QString ReadAll(const QString &fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The PDF's text as a reader lays it out.
QString PdfText(const QString &pdf) {
  return testing_tools::Run("pdftotext", {"-layout", pdf, "-"});
}

// The rows of named numbers: a name, then a number as the locale writes it.
std::map<QString, QString> Figures(const QString &text, QChar separator) {
  static const QRegularExpression number("^[-−]?[0-9]+(,[0-9]+)?$");
  std::map<QString, QString> figures;
  for (const QString &line : text.split(QRegularExpression("\r?\n"))) {
    const QStringList cells = line.split(separator);
    // A sight's line names its point second, which may be a number too.
    if (cells.size() >= 2 && !cells[0].isEmpty() && cells[0] != "Visual" &&
        number.match(cells[1]).hasMatch())
      figures.emplace(cells[0], cells[1]);
  }
  return figures;
}

} // namespace

class OutputsAgreeTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  void theCopyTheCsvAndTheReportCarryTheSameNumbers_data() {
    QTest::addColumn<bool>("freeStation");
    QTest::newRow("three points") << false;
    QTest::newRow("free station") << true;
  }
  void theCopyTheCsvAndTheReportCarryTheSameNumbers() {
    QFETCH(bool, freeStation);
    WindowFixture f;
    QTemporaryDir dir;
    FieldDialogDriver d(f);
    QVERIFY(d.d);
    if (freeStation) {
      d.Key(Qt::Key_Tab, Qt::ControlModifier);
      auto *table = d.d->findChild<QTableView *>("FreeStationTargets");
      QVERIFY(table);
      table->setFocus();
      QGuiApplication::clipboard()->setText(TargetsBlock(6, 2, 0.0004));
      QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    } else {
      d.TypeExercise();
    }
    QGuiApplication::clipboard()->clear();
    d.Key(Qt::Key_C, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    const std::map<QString, QString> copied = Figures(QGuiApplication::clipboard()->text(), '\t');
    QVERIFY2(copied.count("XP") && copied.count("YP") && copied.count("σX"),
             qPrintable(QGuiApplication::clipboard()->text()));

    {
      ModalAnswers answers({ModalAnswers::FileName(dir.filePath("resultados.csv"))});
      QVERIFY(d.Pick("FieldExportCsv"));
      QVERIFY(answers.AllGiven());
    }
    {
      ModalAnswers answers({ModalAnswers::FileName(dir.filePath("informe.pdf"))});
      QVERIFY(d.Pick("FieldReport"));
      QVERIFY(answers.AllGiven());
    }
    QVERIFY(f.messages.empty());
    const std::map<QString, QString> exported =
        Figures(ReadAll(dir.filePath("resultados.csv")), ';');
    const QString report = PdfText(dir.filePath("informe.pdf"));
    for (const auto &[name, value] : copied) {
      // The data as read come first in the three points' copy; the CSV and the report have
      // them as typed.
      if (!freeStation &&
          QStringList({"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta", "σ de una dirección"})
              .contains(name))
        continue;
      QVERIFY2(exported.count(name), qPrintable(name + " not in the CSV"));
      QCOMPARE(exported.at(name), value);
      QVERIFY2(report.contains(value), qPrintable(name + " " + value + " not in:\n" + report));
    }
    if (!freeStation)
      return;
    // Each sight's verdict, as the copy's line and the CSV's row give it.
    QStringList copiedVerdicts, exportedVerdicts;
    for (const QString &line : QGuiApplication::clipboard()->text().split('\n'))
      if (line.startsWith("Visual\t"))
        copiedVerdicts << line.section('\t', 1, 1) + ": " + line.section('\t', 2, 2);
    const QStringList csv = ReadAll(dir.filePath("resultados.csv")).split("\r\n");
    // The targets' table: the observations as typed, then the verdict.
    for (qsizetype i = csv.indexOf(QRegularExpression("^Punto;X \\(m\\);.*;Usar;Prueba;.*")) + 1;
         i > 0 && i < csv.size() && !csv[i].isEmpty(); ++i)
      exportedVerdicts << csv[i].section(';', 0, 0) + ": " + csv[i].section(';', 6, 6);
    QCOMPARE(copiedVerdicts.size(), 6);
    QCOMPARE(exportedVerdicts, copiedVerdicts);
  }
};

QTEST_MAIN(OutputsAgreeTest)
#include "outputs_agree_test.moc"
