// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Field jobs kept in files. Saving is atomic: the job is written beside the file and
// takes its name only once written whole, so a save that fails leaves the old file as it
// was. Opening reads the whole file first and changes nothing of the open job unless it
// reads; a file far larger than any job is refused before it is read.

#include "fieldjob/field_job_format.h"

#include <functional>

namespace window {

class FieldJobModel;

// Far more than a job of thousands of targets takes.
inline constexpr qint64 kLargestFieldJobFile = 8 * 1024 * 1024;

FieldJobReading ReadFieldJobFile(const QString &fileName);
// Empty when written; otherwise the fault, naming the file.
QString WriteFieldJobFile(const fieldjob::FieldJob &job, const QString &fileName);

// The model's job saved to `fileName`, which becomes its file, the job then unchanged. On a
// fault the model stays as it was (its file, its changes) and the fault is returned.
QString SaveFieldJob(FieldJobModel &model, const QString &fileName);
// The job in `fileName` in place of the model's. On a fault the model stays as it was and
// the fault is returned.
// `progress`, where given, hears how many of the steps are done (reading, reading the job,
// showing it) and may stop the opening before the last: stopped, nothing changes.
using OpenProgress = std::function<bool(int done, int of)>;
QString OpenFieldJob(FieldJobModel &model, const QString &fileName,
                     const OpenProgress &progress = {});

} // namespace window
