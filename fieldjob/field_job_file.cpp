// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/field_job_file.h"

#include "fieldjob/field_job_model.h"

#include "fieldjob/file_fault_text.h"

#include "toolkit/whole_file.h"

#include <QFileInfo>

namespace window {
namespace {

QString Named(const QString &fileName) { return QFileInfo(fileName).fileName(); }

} // namespace

namespace {

// The bytes of a job file, or why there are none, in words.
struct JobBytes {
  QByteArray bytes;
  QString fault;
};

JobBytes ReadJobBytes(const QString &fileName) {
  toolkit::FileReading file = toolkit::ReadWholeFile(fileName, kLargestFieldJobFile);
  using Kind = toolkit::FileFault::Kind;
  switch (file.fault.kind) {
  case Kind::None:
    return {std::move(file.bytes), {}};
  case Kind::Folder:
    return {{}, QString("«%1» es una carpeta, no un trabajo de campo.").arg(fileName)};
  case Kind::NotAFile:
    return {{},
            QString("«%1» no es un archivo normal (es una tubería, un dispositivo o un "
                    "conector): no es un trabajo de campo.")
                .arg(fileName)};
  case Kind::TooLarge:
    return {{},
            QString("«%1» ocupa más de %2 MB: no es un trabajo de campo.")
                .arg(Named(fileName))
                .arg(kLargestFieldJobFile / (1024 * 1024))};
  case Kind::CannotOpen:
    return {{}, QString("No se puede abrir «%1»: %2.").arg(fileName, FaultReason(file.fault))};
  case Kind::NoSpace:
  case Kind::Other:
    break;
  }
  return {{}, QString("No se puede leer «%1»: %2.").arg(fileName, FaultReason(file.fault))};
}

} // namespace

FieldJobReading ReadFieldJobFile(const QString &fileName) {
  const JobBytes file = ReadJobBytes(fileName);
  if (!file.fault.isEmpty())
    return {std::nullopt, file.fault};
  return FieldJobFromJson(file.bytes, fileName);
}

QString WriteFieldJobFile(const fieldjob::FieldJob &job, const QString &fileName) {
  const toolkit::FileFault fault = toolkit::WriteWholeFile(fileName, FieldJobToJson(job));
  return fault.Failed() ? NotSavedText(fault, {}, fileName) : QString();
}

QString SaveFieldJob(FieldJobModel &model, const QString &fileName) {
  const QString fault = WriteFieldJobFile(model.Job(), fileName);
  if (fault.isEmpty())
    model.MarkSaved(fileName);
  return fault;
}

QString OpenFieldJob(FieldJobModel &model, const QString &fileName, const OpenProgress &progress) {
  // Read, then made a job of, then shown: each step a time to stop, the last none.
  auto going = [&](int done) { return !progress || progress(done, 3); };
  if (!going(0))
    return {};
  const JobBytes file = ReadJobBytes(fileName);
  if (!file.fault.isEmpty())
    return file.fault;
  if (!going(1))
    return {};
  FieldJobReading reading = FieldJobFromJson(file.bytes, fileName);
  if (!reading.job)
    return reading.fault;
  if (!going(2))
    return {};
  model.Replace(*reading.job, fileName);
  going(3);
  return {};
}

} // namespace window
