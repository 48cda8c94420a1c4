// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/field_report.h"

#include "fieldjob/file_fault_text.h"
#include "toolkit/whole_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace window {
namespace {

QString Escaped(const QString &text) { return text.toHtmlEscaped(); }

QString Table(const QStringList &header, const std::vector<QStringList> &rows,
              const char *kind = "grid") {
  QString html = QString("<table class='%1' cellspacing='0' cellpadding='2'>").arg(kind);
  if (!header.isEmpty()) {
    html += "<tr>";
    for (const QString &cell : header)
      html += "<th>" + Escaped(cell) + "</th>";
    html += "</tr>";
  }
  for (const QStringList &row : rows) {
    html += "<tr>";
    for (const QString &cell : row)
      html += "<td>" + Escaped(cell) + "</td>";
    html += "</tr>";
  }
  return html + "</table>";
}

// A family that prints well: a scalable sans of the system, not the window's bitmap font.
QFont ReportFont() {
  for (const char *family : {"DejaVu Sans", "Liberation Sans", "Noto Sans"})
    if (QFontDatabase::hasFamily(family))
      return QFont(family, 9);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(9);
  return font;
}

QString Html(const FieldReport &r) {
  QString html = "<html><head><style>"
                 "h1 { font-size: 15pt; margin-bottom: 2pt; }"
                 "h2 { font-size: 11pt; margin-top: 8pt; margin-bottom: 3pt; }"
                 "table.grid, table.small { border-collapse: collapse; }"
                 "table.grid td, table.grid th, table.small td, table.small th "
                 "{ border: 1px solid #999; }"
                 "table.grid td, table.grid th { font-size: 8pt; }"
                 "table.small td, table.small th { font-size: 7pt; white-space: nowrap; }"
                 "th { background: #e8e8e8; text-align: left; }"
                 "p.note { color: #666; }"
                 "</style></head><body>";
  html += "<h1>" + Escaped(r.title) + "</h1>";
  html +=
      "<p class='note'>" +
      Escaped(QString("Trabajo: %1 · %2 · %3")
                  .arg(r.jobName, r.program,
                       QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat))) +
      "</p>";
  // The data as typed beside the results.
  std::vector<QStringList> data;
  for (const auto &[caption, text] : r.data)
    data.push_back({caption, text});
  html += "<table width='100%' cellspacing='0' cellpadding='0'><tr><td valign='top'>";
  html += "<h2>Datos, como se escribieron</h2>" + Table({}, data);
  html += "</td><td width='12'></td><td valign='top'><h2>Resultados</h2>";
  if (r.results.empty())
    html += "<p><b>" + Escaped(r.noResult) + "</b></p>";
  else
    html += Table({"Magnitud", "Valor", "Unidad"}, r.results);
  html += "</td></tr></table>";
  if (!r.dataRows.empty())
    html += "<h2>Puntos visados</h2>" + Table(r.dataHeader, r.dataRows, "small");
  if (!r.verdicts.isEmpty()) {
    html += "<h2>Pruebas</h2>";
    for (const QString &verdict : r.verdicts)
      html += "<p>" + Escaped(verdict) + "</p>";
  }
  if (!r.perTarget.empty())
    html += Table(r.perTargetHeader, r.perTarget, "small");
  if (!r.plan.isNull()) {
    html += "<h2>Plano</h2>";
    html += "<p><img src='plan.png' width='400'></p>";
  }
  return html + "</body></html>";
}

} // namespace

QString WriteFieldReport(const FieldReport &report, const QString &fileName) {
  const toolkit::FileFault fault = toolkit::WriteWholeFile(fileName, [&](QIODevice &file) {
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(report.title);
    pdf.setCreator(report.program);
    QTextDocument document;
    document.setDefaultFont(ReportFont());
    if (!report.plan.isNull())
      document.addResource(QTextDocument::ImageResource, QUrl("plan.png"), report.plan);
    document.setHtml(Html(report));
    document.print(&pdf);
    return true;
  });
  return fault.Failed() ? NotSavedText(fault, "el informe ", fileName) : QString();
}

} // namespace window
