// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The job file's reader on any bytes: never a crash, a fault always named, and a job
// accepted is written and read again as the same job.
#include "fieldjob/field_job_format.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const window::FieldJobReading reading = window::FieldJobFromJson(bytes, "fuzz.iijob");
  if (!reading.job) {
    if (!reading.fault.startsWith("«fuzz.iijob»"))
      std::abort();
    return 0;
  }
  const window::FieldJobReading again =
      window::FieldJobFromJson(window::FieldJobToJson(*reading.job), "fuzz.iijob");
  if (!again.job || !(*again.job == *reading.job))
    std::abort();
  return 0;
}
