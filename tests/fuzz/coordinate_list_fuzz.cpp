// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate lists on any text: never a crash; every point taken has texts that read as
// its values and no U+FFFD, and the points taken, written again as CSV, read back the same
// (a text that a spreadsheet would run as a formula written as text, a quote before it).
#include "compute/typed_number.h"
#include "textformats/coordinate_list.h"
#include "textformats/csv_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const compute::CoordinateListForm form = compute::DetectCoordinateListForm(text);
  const std::vector<compute::ListedLine> lines = compute::ReadCoordinateList(text, form);
  std::vector<std::vector<std::string>> rows;
  for (const compute::ListedLine &line : lines) {
    if (!line.point) {
      if (line.fault.empty())
        std::abort(); // a line neither taken nor named
      continue;
    }
    const compute::ListedPoint &p = *line.point;
    if (p.name.empty() || compute::ReadTypedNumber(p.east, 1e7L).value != p.eastValue ||
        compute::ReadTypedNumber(p.north, 1e7L).value != p.northValue)
      std::abort();
    for (const std::string *taken : {&p.name, &p.east, &p.north, &p.height, &p.code})
      if (taken->find("\xEF\xBF\xBD") != std::string::npos)
        std::abort(); // a character lost before the list was read, taken into the job
    rows.push_back({p.name, p.east, p.north});
  }
  const compute::CoordinateListForm again{
      compute::ListSeparator::Semicolon,
      form.decimal,
      true,
      {compute::ListColumn::Point, compute::ListColumn::East, compute::ListColumn::North}};
  const std::vector<compute::ListedLine> reread =
      compute::ReadCoordinateList(compute::CsvText({"P", "E", "N"}, rows, ';'), again);
  if (reread.size() != rows.size())
    std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string name = compute::CsvCellText(rows[i][0], ';');
    const std::string east = compute::CsvCellText(rows[i][1], ';');
    const std::string north = compute::CsvCellText(rows[i][2], ';');
    // A coordinate written as text ("-1 000.5", "-1.5" where the list's mark is the point)
    // does not read as a number again.
    const bool asText = east != rows[i][1] || north != rows[i][2];
    if (!reread[i].point ? !asText
                         : reread[i].point->name != name || reread[i].point->east != east ||
                               reread[i].point->north != north)
      std::abort();
  }
  return 0;
}
