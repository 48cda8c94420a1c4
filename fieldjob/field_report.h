// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field record as a printable report: an A4 PDF written by Qt's own PDF writer with the
// job's data as typed, the results with their units, the tests' verdicts and the plan.

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace window {

struct FieldReport {
  QString title;   // what was computed: "Intersección inversa de tres puntos"…
  QString jobName; // the job's file, or "Sin título"
  QString program; // the program that wrote it, as the user knows it
  // The data as typed, caption and text.
  std::vector<std::pair<QString, QString>> data;
  // A table of data (the free station's targets), with its header; empty where none.
  QStringList dataHeader;
  std::vector<QStringList> dataRows;
  // The results, a row each: name, value, unit (and what more a row holds).
  std::vector<QStringList> results;
  // Why there are none, when there are none.
  QString noResult;
  // The tests' verdicts, a sentence each.
  QStringList verdicts;
  // A table of results per target, with its header; empty where none.
  QStringList perTargetHeader;
  std::vector<QStringList> perTarget;
  QImage plan;
};

// Told the work done of all as it goes; false stops the writing.
using ReportProgress = std::function<bool(qint64 done, qint64 of)>;

// The report as a PDF in `fileName`, written whole or not at all, page by page. Empty when
// written or stopped by `progress` (no file written then, an old one left as it was);
// otherwise the fault, naming the file.
QString WriteFieldReport(const FieldReport &report, const QString &fileName,
                         const ReportProgress &progress = {});

} // namespace window
