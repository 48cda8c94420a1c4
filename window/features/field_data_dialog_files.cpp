// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field-data dialog's menu "Archivo": the job kept in files, a coordinate list
// imported into the page shown, its results exported as CSV and its report as PDF.

#include "window/features/field_data_dialog.h"

#include "compute/coordinate_list.h"
#include "compute/csv_text.h"
#include "compute/field_job.h"
#include "toolkit/action.h"
#include "toolkit/delivery.h"
#include "toolkit/whole_file.h"
#include "window/features/coordinate_import_dialog.h"
#include "window/features/field_file_choice.h"
#include "window/features/field_job_commands.h"
#include "window/features/field_job_model.h"
#include "window/features/field_plan.h"
#include "window/features/field_report.h"
#include "window/features/free_station_page.h"
#include "window/features/free_station_reading.h"
#include "window/features/free_station_report.h"
#include "window/features/free_station_results_model.h"
#include "window/features/listed_targets.h"
#include "window/features/progress_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace window {
namespace {

// Far more than any list of points an office keeps.
constexpr qint64 kLargestList = 16 * 1024 * 1024;

// A fault as the reporter shows it: it adds the full stop.
void Report(QString fault) {
  while (fault.endsWith('.'))
    fault.chop(1);
  toolkit::ReportError(fault.toStdString());
}

// The tab-separated lines of a copy as rows of cells.
std::vector<QStringList> Rows(const QString &tabLines) {
  std::vector<QStringList> rows;
  for (const QString &line : tabLines.split('\n', Qt::SkipEmptyParts))
    rows.push_back(line.split('\t'));
  return rows;
}

std::vector<std::string> Strings(const QStringList &cells) {
  std::vector<std::string> strings;
  for (const QString &cell : cells)
    strings.push_back(cell.toStdString());
  return strings;
}

// The plan as it is shown, drawn anew at a size for print, at twice its pixels.
QImage PlanPicture(const FieldPlan *shown) {
  if (!shown)
    return {};
  FieldPlan plan;
  plan.Show(shown->Shown());
  plan.resize(560, 360);
  QImage image(plan.size() * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  plan.render(&image);
  return image;
}

// A file written whole or not at all; empty when written, else the fault.
QString WriteWhole(const QString &fileName, const QByteArray &bytes, const QString &what) {
  const QString why = toolkit::WriteWholeFile(fileName, bytes);
  if (why.isEmpty())
    return {};
  return QString("No se puede guardar %1 «%2»: %3.").arg(what, fileName, why);
}

// A name beside the job's file, or in the folder last used when it has none.
QString Beside(const FieldJobModel &job, const QString &ending) {
  if (job.FileName().isEmpty())
    return "trabajo" + ending;
  const QFileInfo file(job.FileName());
  return file.absoluteDir().filePath(file.completeBaseName() + ending);
}

} // namespace

void FieldDataDialog::AddFileMenu(QVBoxLayout &layout) {
  auto *bar = new QMenuBar;
  bar->setObjectName("FieldMenuBar");
  QMenu *file = bar->addMenu("&Archivo");
  file->setObjectName("FieldFileMenu");
  QWidget &window = parentWidget() ? *parentWidget() : *this;
  commands_ = new FieldJobCommands(*this, *job_, window, [this] {
    return static_cast<int>(OnFreeStation() ? compute::FieldPage::FreeStation
                                            : compute::FieldPage::ThreePoints);
  });
  commands_->AddTo(*file);
  file->addSeparator();
  file->addAction(toolkit::MakeCommand(
      this, "FieldImport", "&Importar lista de coordenadas…", [this] { ImportList(); },
      QKeySequence(Qt::CTRL | Qt::Key_I)));
  file->addAction(toolkit::MakeCommand(this, "FieldExportCsv", "&Exportar resultados (CSV)…",
                                       [this] { ExportResults(); }));
  file->addAction(
      toolkit::MakeCommand(this, "FieldReport", "Informe en &PDF…", [this] { SaveReport(); }));
  file->addSeparator();
  QAction *close = toolkit::MakeCommand(this, "FieldClose", "&Cerrar", [this] { reject(); });
  file->addAction(close);
  layout.setMenuBar(bar);
}

// The pages in their order: the three points, the free station.
bool FieldDataDialog::OnFreeStation() const { return pages_->currentIndex() == 1; }

void FieldDataDialog::ImportList() {
  const QString name = ChooseFieldFile(this, FieldFile::ImportList, job_->FileName());
  if (name.isEmpty())
    return;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return Report(QString("No se puede abrir «%1»: %2.").arg(name, file.errorString()));
  if (file.size() > kLargestList)
    return Report(QString("«%1» ocupa más de %2 MB: no es una lista de coordenadas.")
                      .arg(QFileInfo(name).fileName())
                      .arg(kLargestList / (1024 * 1024)));
  const QByteArray bytes = file.read(kLargestList + 1);
  if (bytes.size() > kLargestList || file.error() != QFileDevice::NoError)
    return Report(QString("No se puede leer «%1» entero.").arg(name));

  const bool free = OnFreeStation();
  CoordinateImportDialog preview(
      name, bytes.toStdString(),
      free ? "Los puntos de nombre ya escrito en la tabla toman sus coordenadas; los otros se "
             "añaden al final."
           : "La página de tres puntos toma los tres primeros como A, B y C.",
      this);
  if (preview.Cancelled() || preview.exec() != QDialog::Accepted)
    return;
  const std::vector<compute::ListedPoint> points = preview.Points();
  if (free) {
    ProgressSteps progress(this, "Importando la lista…");
    const std::optional<std::vector<compute::FieldTarget>> targets =
        WithListed(job_->Job().targets, points, [&](std::size_t done, std::size_t all) {
          return progress.Done(static_cast<qint64>(done), static_cast<qint64>(all));
        });
    // Cancelled: the job as it was. Else the targets in at once, the dialog still saying so.
    if (targets && progress.Done(1, 1))
      job_->ReplaceTargetsFrom(0, *targets);
    return;
  }
  using F = compute::ThreePointField;
  const F fields[3][2] = {{F::XA, F::YA}, {F::XB, F::YB}, {F::XC, F::YC}};
  for (std::size_t i = 0; i < 3 && i < points.size(); ++i) {
    job_->SetThreePointText(fields[i][0], QString::fromStdString(points[i].east));
    job_->SetThreePointText(fields[i][1], QString::fromStdString(points[i].north));
  }
}

// The results shown, as tables: the station's figures, then for the free station a row per
// target.
void FieldDataDialog::ExportResults() {
  const char separator = compute::CsvSeparatorFor(QLocale().decimalPoint().front().toLatin1());
  std::string csv;
  if (OnFreeStation()) {
    const FreeStationReading reading = ReadFreeStation(job_->Job());
    const compute::FreeStationResult result = compute::SolveFreeStation(reading.input);
    if (!reading.problem.isEmpty() || result.failure != compute::FreeStationFailure::None)
      return Report("No hay estación que exportar: " + freeStation_->ResultsText().trimmed());
    std::vector<std::vector<std::string>> station;
    for (const QStringList &row : Rows(ReportText(result, reading.input)))
      if (row.value(0) != "Visual")
        station.push_back(Strings(row));
    csv = compute::CsvText({"Magnitud", "Valor", "Unidad"}, station, separator);
    FreeStationResultsModel table;
    table.Show(&result, &reading.input);
    const QString s = SecondsSymbol(reading.input.unit);
    const QStringList header = {"Punto",
                                "Prueba",
                                QString("v dirección (%1)").arg(s),
                                "r dirección",
                                "w dirección",
                                QString("∇ dirección (%1)").arg(s),
                                "efecto dirección (m)",
                                "v distancia (mm)",
                                "r distancia",
                                "w distancia",
                                "∇ distancia (mm)",
                                "efecto distancia (m)"};
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table.columnCount(); ++column)
        cells << table.data(table.index(row, column), Qt::DisplayRole).toString();
      rows.push_back(Strings(cells));
    }
    csv += "\r\n" + compute::CsvText(Strings(header), rows, separator);
  } else {
    if (!figures_)
      return Report("No hay estación que exportar: " + message_->text());
    csv = compute::CsvText(
        {"Magnitud", "Valor", "Unidad"},
        [&] {
          std::vector<std::vector<std::string>> rows;
          for (const QStringList &row : Rows(ResultsText()))
            rows.push_back(Strings(row));
          return rows;
        }(),
        separator);
  }
  const QString name =
      ChooseFieldFile(this, FieldFile::ExportCsv, Beside(*job_, "-resultados.csv"));
  if (name.isEmpty())
    return;
  if (const QString fault = WriteWhole(name, QByteArray::fromStdString(csv), "los resultados");
      !fault.isEmpty())
    Report(fault);
}

void FieldDataDialog::SaveReport() {
  const compute::FieldJob &job = job_->Job();
  const QString unit =
      job.unit == compute::AngleUnit::Grads ? "grados centesimales" : "grados sexagesimales";
  const QString seconds = SecondsSymbol(job.unit);
  FieldReport report;
  report.jobName = job_->FileName().isEmpty() ? job_->DisplayName() : job_->FileName();
  if (OnFreeStation()) {
    report.title = "Estación libre";
    report.data = {{"Unidad de los ángulos", unit},
                   {QString("σ de una dirección (%1)").arg(seconds),
                    QString::fromStdString(job.directionSigma)},
                   {"σ de una distancia", QString("%1 mm + %2 ppm")
                                              .arg(QString::fromStdString(job.distanceSigmaMm),
                                                   QString::fromStdString(job.distanceSigmaPpm))}};
    report.dataHeader = {"Punto", "X (m)", "Y (m)", "Dirección", "Distancia (m)", "Se usa"};
    for (const compute::FieldTarget &t : job.targets)
      report.dataRows.push_back({QString::fromStdString(t.name), QString::fromStdString(t.x),
                                 QString::fromStdString(t.y), QString::fromStdString(t.direction),
                                 QString::fromStdString(t.distance), t.used ? "sí" : "no"});
    const FreeStationReading reading = ReadFreeStation(job);
    const compute::FreeStationResult result = compute::SolveFreeStation(reading.input);
    if (!reading.problem.isEmpty() || result.failure != compute::FreeStationFailure::None) {
      report.noResult = freeStation_->ResultsText().trimmed();
    } else {
      for (const QStringList &row : Rows(ReportText(result, reading.input)))
        if (row.value(0) != "Visual" && row.value(0) != "Error probable")
          report.results.push_back(row);
      report.verdicts = Statements(result, reading.input);
      if (const QString blunder = BlunderWords(result, reading.input); !blunder.isEmpty())
        report.verdicts << blunder;
      FreeStationResultsModel table;
      table.Show(&result, &reading.input);
      for (int column = 0; column < table.columnCount(); ++column)
        report.perTargetHeader
            << table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
          cells << table.data(table.index(row, column), Qt::DisplayRole).toString();
        report.perTarget.push_back(cells);
      }
    }
    report.plan = PlanPicture(freeStation_->findChild<FieldPlan *>("FreeStationPlan"));
  } else {
    report.title = "Intersección inversa de tres puntos";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].kind == Kind::Sigma)
        report.data.push_back({"Unidad de los ángulos", unit});
      const QString caption = fields_[i].label->text();
      report.data.push_back(
          {caption.endsWith(':') ? caption.chopped(1) : caption, fields_[i].edit->text()});
    }
    if (figures_) {
      // The copy's data as read come first, before a blank line: the report has them as
      // typed above.
      const QString copied = ResultsText();
      report.results = Rows(copied.contains("\n\n") ? copied.section("\n\n", 1) : copied);
      report.verdicts << "Figura: " + strength_->text();
    } else {
      report.noResult = message_->text();
    }
    report.plan = PlanPicture(plan_);
  }
  const QString name = ChooseFieldFile(this, FieldFile::Report, Beside(*job_, "-informe.pdf"));
  if (name.isEmpty())
    return;
  // Laid out and written in a thread of its own (a report of thousands of targets takes
  // long), while the window answers and the progress dialog may stop it.
  std::atomic<qint64> done = 0, of = 1;
  std::atomic<bool> stop = false;
  QString fault;
  std::unique_ptr<QThread> writer(QThread::create([&, report] {
    fault = WriteFieldReport(report, name, [&](qint64 now, qint64 all) {
      done = now;
      of = all;
      return !stop;
    });
  }));
  writer->start();
  ProgressSteps progress(this, "Escribiendo el informe…");
  while (!writer->wait(QDeadlineTimer(20)))
    if (!progress.Done(done, of))
      stop = true;
  if (!fault.isEmpty())
    Report(fault);
}

} // namespace window
