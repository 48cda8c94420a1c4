// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CSV tables of any fields: read back, the file is marked as UTF-8, every row of a table
// has its header's fields, every field is as given (a single quote before one that would
// run as a formula), and no field read back begins as a formula but a number.
#include "tests/textformats/csv_fields.h"
#include "textformats/csv_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool BeginsAsFormula(const std::string &field) {
  return !field.empty() && std::string("=+-@\t\r").find(field.front()) != std::string::npos;
}

// Digits, a sign before them and the decimal mark among them, with any exponent.
bool NumberLike(const std::string &field, char decimal) {
  for (char c : field)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == decimal || c == 'e' || c == 'E'))
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte chooses the separator; then fields end at 0x1F, rows at 0x1E, tables
  // at 0x1D. The first row of a table is its header.
  const char separator = data[0] & 1 ? ';' : ',';
  const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  std::vector<compute::CsvTable> tables(1);
  std::vector<std::string> row(1);
  auto endRow = [&] {
    compute::CsvTable &table = tables.back();
    if (table.header.empty())
      table.header = row;
    else
      table.rows.push_back(row);
    row.assign(1, {});
  };
  for (char c : text) {
    if (c == '\x1f') {
      row.emplace_back();
    } else if (c == '\x1e') {
      endRow();
    } else if (c == '\x1d') {
      endRow();
      tables.emplace_back();
    } else {
      row.back() += c;
    }
  }
  endRow();

  const csvtest::CsvRead read = csvtest::ReadCsv(compute::CsvFile(tables, separator), separator);
  if (!read.byteOrderMark || !read.wellQuoted || read.tables.size() != tables.size())
    std::abort();
  const char decimal = separator == ';' ? ',' : '.';
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const csvtest::Table &got = read.tables[t];
    if (got.size() != tables[t].rows.size() + 1)
      std::abort();
    const std::size_t width = got[0].size();
    for (std::size_t r = 0; r < got.size(); ++r) {
      const std::vector<std::string> &given = r == 0 ? tables[t].header : tables[t].rows[r - 1];
      if (got[r].size() != width || given.size() > width)
        std::abort();
      for (std::size_t f = 0; f < width; ++f) {
        const std::string &field = got[r][f];
        if (field != (f < given.size() ? compute::CsvCellText(given[f], separator) : ""))
          std::abort();
        if (BeginsAsFormula(field) && !NumberLike(field, decimal))
          std::abort();
      }
    }
  }
  return 0;
}
