// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/field_report.h"

#include "fieldjob/file_fault_text.h"
#include "toolkit/whole_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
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

// The document printed page by page, as QTextDocument::print prints a document with no
// page size of its own (margins of 2 cm at the screen's resolution within the printer's,
// the page's number at its foot on the right), telling `progress` each page printed.
// Whether every page was printed; `stopped` tells a stop by `progress` from a fault.
bool PrintInPages(QTextDocument &document, QPdfWriter &pdf, const ReportProgress &progress,
                  bool &stopped) {
  QPainter painter(&pdf);
  if (!painter.isActive())
    return false;
  const QScreen *screen = QGuiApplication::primaryScreen();
  const qreal sourceDpiX = screen ? screen->logicalDotsPerInchX() : 96;
  const qreal sourceDpiY = screen ? screen->logicalDotsPerInchY() : 96;
  QAbstractTextDocumentLayout *layout = document.documentLayout();
  layout->setPaintDevice(&pdf);
  const int horizontalMargin = int((2 / 2.54) * sourceDpiX);
  const int verticalMargin = int((2 / 2.54) * sourceDpiY);
  QTextFrameFormat frame = document.rootFrame()->frameFormat();
  frame.setLeftMargin(horizontalMargin);
  frame.setRightMargin(horizontalMargin);
  frame.setTopMargin(verticalMargin);
  frame.setBottomMargin(verticalMargin);
  document.rootFrame()->setFrameFormat(frame);
  const QRectF body(0, 0, pdf.width(), pdf.height());
  const QPointF numberAt(body.width() - horizontalMargin * pdf.logicalDpiX() / sourceDpiX,
                         body.height() - verticalMargin * pdf.logicalDpiY() / sourceDpiY +
                             QFontMetrics(document.defaultFont(), &pdf).ascent() +
                             5 * pdf.logicalDpiY() / 72.0);
  document.setPageSize(body.size());
  // Qt lays out a document as far as it is asked: a part at a time, so that the progress
  // tells the layout too (half the work), then the pages are counted.
  const qint64 characters = document.characterCount();
  constexpr qint64 kParts = 200;
  for (qint64 part = 1; part < kParts; ++part) {
    layout->blockBoundingRect(document.findBlock(static_cast<int>(characters * part / kParts)));
    if (progress && !progress(characters * part / kParts, 2 * characters)) {
      stopped = true;
      return false;
    }
  }
  const int pages = document.pageCount();
  for (int page = 1; page <= pages; ++page) {
    if (progress && !progress(characters + characters * (page - 1) / pages, 2 * characters)) {
      stopped = true;
      return false;
    }
    if (page > 1)
      pdf.newPage();
    painter.save();
    painter.translate(body.left(), body.top() - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    painter.setClipRect(view);
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    painter.setClipping(false);
    painter.setFont(document.defaultFont());
    const QString number = QString::number(page);
    painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                     qRound(numberAt.y() + view.top()), number);
    painter.restore();
  }
  return painter.end();
}

} // namespace

QString WriteFieldReport(const FieldReport &report, const QString &fileName,
                         const ReportProgress &progress) {
  bool cancelled = false;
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
    return PrintInPages(document, pdf, progress, cancelled);
  });
  if (!fault.Failed() || cancelled)
    return {};
  return NotSavedText(fault, "el informe ", fileName);
}

} // namespace window
