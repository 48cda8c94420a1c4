// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's pages where its contents do not fit as they come: a table wider than the
// page, a text longer than its cell, a name longer than the header's line, a table longer
// than a page. Read back with poppler's tools: nothing drawn off the page or near a side
// edge, every number whole on one line, every column's name present, and a table's header
// on every page it spans.

#include "fieldresults/field_report.h"
#include "tests/system_program.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using window::FieldReport;
using window::ReportTable;

Q_DECLARE_METATYPE(window::FieldReport)

namespace {

using testing_tools::Run;

FieldReport Plain() {
  FieldReport r;
  r.title = "Estación libre";
  r.jobName = "trabajo.iijob";
  r.program = "Intersección Inversa 1.0";
  r.record = {{"Estación", "E1"}, {"Operador", ""}, {"Instrumento", ""}, {"Fecha", ""}};
  r.data = {{"Unidad de los ángulos", "grados centesimales"}};
  r.results = {{"XP", "4480247,9130", "m"}, {"YP", "-4480247,9131", "m"}};
  return r;
}

// Sixteen columns of long numbers: wider than the page in any type.
FieldReport Wide() {
  FieldReport r = Plain();
  ReportTable table{"Ancha", {"Punto"}, {}};
  for (int c = 1; c <= 16; ++c)
    table.header << QString("columna %1 (m)").arg(c);
  for (int row = 0; row < 4; ++row) {
    QStringList cells = {QString("V%1").arg(row)};
    for (int c = 1; c <= 16; ++c)
      cells << QString("%1%2,%3").arg(4480000 + c).arg(row).arg(1000 + c);
    table.rows.push_back(cells);
  }
  r.tables = {table};
  return r;
}

FieldReport LongTexts() {
  FieldReport r = Plain();
  r.jobName = QString("un nombre de trabajo muy largo ").repeated(12) + "final.iijob";
  r.record[0].second = QString("Estación").repeated(40);
  QStringList sentence;
  for (int i = 0; i < 80; ++i)
    sentence << QString("palabra%1").arg(i);
  r.results.push_back({"Sin esa visual", sentence.join(' ')});
  r.verdicts = {sentence.join(' ') + " 4480247,9130."};
  return r;
}

FieldReport Long() {
  FieldReport r = Plain();
  ReportTable table{"Larga", {"Punto", "X (m)", "Y (m)"}, {}};
  for (int row = 0; row < 300; ++row)
    table.rows.push_back({QString("P%1").arg(row), QString("%1,1234").arg(4480000 + row),
                          QString("%1,5678").arg(4470000 + row)});
  r.tables = {table};
  return r;
}

} // namespace

class ReportLayoutTest : public QObject {
  Q_OBJECT

private slots:
  void whatDoesNotFitIsSetSoThatItDoes_data() {
    QTest::addColumn<FieldReport>("report");
    QTest::addColumn<int>("pages"); // at least
    QTest::newRow("a table wider than the page") << Wide() << 1;
    QTest::newRow("texts longer than their cell and than a line") << LongTexts() << 1;
    QTest::newRow("a table longer than a page") << Long() << 3;
  }
  void whatDoesNotFitIsSetSoThatItDoes() {
    QFETCH(FieldReport, report);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    QCOMPARE(window::WriteFieldReport(report, pdf), QString());

    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(!text.startsWith('<'), qPrintable(text));
    QStringList numbers, headers;
    for (const QStringList &row : report.results)
      numbers << row.value(1);
    for (const ReportTable &table : report.tables) {
      headers << table.header;
      for (const QStringList &row : table.rows)
        numbers << row.mid(1);
    }
    for (const QString &number : numbers)
      if (!number.contains(' '))
        QVERIFY2(text.contains(QRegularExpression(
                     "(?<![0-9,-])" + QRegularExpression::escape(number) + "(?![0-9]|,[0-9])")),
                 qPrintable(number + " not whole in:\n" + text));
    for (const QString &header : headers)
      QVERIFY2(text.contains(header), qPrintable(header + " not in:\n" + text));

    // Every word on its page, more than 8 mm from a side edge.
    QXmlStreamReader xml(Run("pdftotext", {"-bbox", pdf, "-"}));
    double width = 0, height = 0;
    int page = 0;
    const double edge = 8 / 25.4 * 72;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement)
        continue;
      const auto a = xml.attributes();
      if (xml.name() == u"page") {
        ++page;
        width = a.value("width").toDouble();
        height = a.value("height").toDouble();
      } else if (xml.name() == u"word") {
        const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                         QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
        const QString word = xml.readElementText();
        QVERIFY2(box.left() > edge && box.right() < width - edge && box.top() > 0 &&
                     box.bottom() < height,
                 qPrintable(QString("«%1» on page %2 from %3 to %4")
                                .arg(word)
                                .arg(page)
                                .arg(box.left())
                                .arg(box.right())));
      }
    }
    QVERIFY2(page >= pages, qPrintable(QString::number(page)));
    // A table's header on each page it spans, past the first.
    for (const ReportTable &table : report.tables)
      for (int p = 2; p <= page; ++p) {
        const QString on = Run(
            "pdftotext", {"-layout", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        // A page with a row of the table on it.
        bool rows = false;
        for (const QStringList &row : table.rows)
          rows = rows || on.contains(QRegularExpression(
                             "(^|\\n)\\s*" + QRegularExpression::escape(row[0]) + "\\s"));
        if (rows)
          QVERIFY2(on.contains(table.caption + " (sigue)") && on.contains(table.header.back()),
                   qPrintable(on));
      }
  }
};

QTEST_MAIN(ReportLayoutTest)
#include "report_layout_test.moc"
