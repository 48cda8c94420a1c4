// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The free station's figures as the page shows them and as they are copied: numbers
// rounded with the system's decimal separator, each sight's verdict, and the statements
// a surveyor reads first, in words.

#include "compute/free_station.h"
#include "fieldresults/shown_angle.h"
#include "fieldresults/sight_verdict.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace window {

// How well the others check a target: as its weakest reading is checked.
compute::SightCheck CheckOfTarget(const compute::FreeStationTargetResult &target);
// The probable blunder as the outputs name it: none where a scale of the distances is
// named, which explains their rejection better than one wrong reading does.
const compute::ProbableBlunder *NamedBlunder(const compute::FreeStationResult &result);
// How the target `at` fared: switched off; the probable blunder named; rejected when a
// reading checked at least weakly is (with a redundancy of one, an error not placed in it);
// not checked when its weakest reading is not, whatever its w; where the global test
// fails, no more than not rejected; otherwise passed, well or weakly checked.
SightVerdict SightOf(const compute::FreeStationResult &result, std::size_t at);

// The plain statements: the redundancy and what it allows, the sights not checked by
// the others, the global test, and where it fails with no reading rejected or with a
// redundancy of one what that means and what to do; the scale of the distances that
// explains their rejection. One sentence each.
QStringList Statements(const compute::FreeStationResult &result,
                       const compute::FreeStationInput &input);
// What the plan says over the sights where its colours name no sight: the global test
// failed and no reading rejected, or the distances at a scale; empty otherwise.
QString PlanWarning(const compute::FreeStationResult &result);
// The probable blunder and the station without it, in words; empty when none is named.
QString BlunderWords(const compute::FreeStationResult &result,
                     const compute::FreeStationInput &input);

// The station's figures: "XP" and "YP" as the three-point page writes them, the
// orientation, the standard deviations and ellipses, σ0, the scale of the distances where
// one is named, the global test and the one at that scale, a row each.
std::vector<QStringList> StationRows(const compute::FreeStationResult &result,
                                     const compute::FreeStationInput &input);
// The same without the tests: "name, value, unit" (angles in degrees also in degrees,
// minutes and seconds).
std::vector<QStringList> StationFigureRows(const compute::FreeStationResult &result,
                                           const compute::FreeStationInput &input);
// A row per target: "Visual", its name, its verdict as the results' table says it, its
// readings' residuals and tests.
std::vector<QStringList> SightRows(const compute::FreeStationResult &result,
                                   const compute::FreeStationInput &input);
// A row per target in the results' table's columns: its name, its verdict as the table
// says it, then for the direction and for the distance v, r, w, ∇ and the effect, each
// figure as copied; "—" for a figure a reading has not, empty for a reading not taken.
std::vector<QStringList> SightTableRows(const compute::FreeStationResult &result,
                                        const compute::FreeStationInput &input);
// Where a probable blunder is named: "Error probable", name; then the station without
// that sight with its global test (WithoutBlunderRows alone). Empty when none is named.
std::vector<QStringList> BlunderRows(const compute::FreeStationResult &result,
                                     const compute::FreeStationInput &input);
std::vector<QStringList> WithoutBlunderRows(const compute::FreeStationResult &result);
// The station without that sight alone, without its test.
std::vector<QStringList> WithoutBlunderFigureRows(const compute::FreeStationResult &result);
// The tests, "name, value, bound, verdict": the global test, where a scale of the
// distances is named the global test with the distances at that scale, and where a
// probable blunder is named and the station stands without it, the global test of that station
// ("name, sin redundancia" where it has none).
std::vector<QStringList> TestRows(const compute::FreeStationResult &result);

// Everything as copied, the rows above in their order: "XP" and "YP" as the three-point page writes
// them, the orientation, the standard deviations and ellipses, σ0 and the global test, a line per
// target (its verdict as the results' table says it), and where a probable blunder is
// named "Error probable<TAB>name" and the station without that sight with its global test.
QString ReportText(const compute::FreeStationResult &result,
                   const compute::FreeStationInput &input);

} // namespace window
