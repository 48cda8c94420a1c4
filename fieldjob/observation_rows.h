// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The free station's observations as typed, a row per target, for the outputs that set
// the data beside the results (the report, the CSV): the same columns, with the same
// names, as the targets' table.

#include "fieldjob/field_job.h"

#include <QStringList>

#include <vector>

namespace window {

// The table's column names: "Punto", "X (m)", "Y (m)", "Dirección", "Distancia (m)",
// "Usar".
QStringList ObservationHeader();
// A row per target of `job`, in the table's order: its texts as typed (an empty distance
// stays empty) and "sí" or "no" for whether the computation takes it. A target with
// neither X nor Y typed that names a known point shows the point's X and Y, as the job's
// coordinate list writes them (the first point of that name), since the station is
// computed from them.
std::vector<QStringList> ObservationRows(const fieldjob::FieldJob &job);

} // namespace window
