// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSV read back as a spreadsheet reads it, for the tests: fields split at the separator
// outside quotes, a quoted field's doubled quotes made one, rows ended by CR LF (or LF)
// outside quotes, and an empty line between two tables. A byte-order mark at the start is
// taken off and said.

#include <string>
#include <string_view>
#include <vector>

namespace csvtest {

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

struct CsvRead {
  bool byteOrderMark = false;
  std::vector<Table> tables;
  bool wellQuoted = true; // no quote left open, no text after a closing quote
};

inline CsvRead ReadCsv(std::string_view text, char separator) {
  CsvRead read;
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) == kMark) {
    read.byteOrderMark = true;
    text.remove_prefix(kMark.size());
  }
  Table table;
  Row row;
  std::string field;
  bool quoted = false, closed = false, any = false;
  auto endRow = [&] {
    if (!any && row.empty()) { // an empty line: the table ends
      if (!table.empty())
        read.tables.push_back(std::move(table));
      table.clear();
    } else {
      row.push_back(std::move(field));
      table.push_back(std::move(row));
    }
    row.clear();
    field.clear();
    any = closed = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        closed = true;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"' && field.empty() && !closed) {
      quoted = any = true;
    } else if (c == separator) {
      row.push_back(std::move(field));
      field.clear();
      any = true;
      closed = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      endRow();
    } else if (c == '\n') {
      endRow();
    } else {
      if (closed)
        read.wellQuoted = false;
      field += c;
      any = true;
    }
  }
  if (quoted)
    read.wellQuoted = false;
  if (any || !row.empty())
    endRow();
  if (!table.empty())
    read.tables.push_back(std::move(table));
  return read;
}

} // namespace csvtest
