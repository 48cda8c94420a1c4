// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textformats/csv_text.h"

#include <algorithm>
#include <string_view>

namespace compute {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, digits with at most one decimal separator `decimal`, and an exponent or none.
bool IsNumber(const std::string &field, char decimal) {
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '-' || field[i] == '+'))
    ++i;
  bool digits = false, mark = false;
  for (; i < field.size(); ++i) {
    if (IsDigit(field[i]))
      digits = true;
    else if (field[i] == decimal && !mark)
      mark = true;
    else
      break;
  }
  if (!digits)
    return false;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
      ++i;
    const std::size_t exponent = i;
    while (i < field.size() && IsDigit(field[i]))
      ++i;
    if (i == exponent)
      return false;
  }
  return i == field.size();
}

// Whether a spreadsheet would run `field` as a formula.
bool RunsAsFormula(const std::string &field, char separator) {
  if (field.empty() || std::string_view("=+-@\t\r").find(field.front()) == std::string::npos)
    return false;
  return !IsNumber(field, separator == ';' ? ',' : '.');
}

void AppendField(std::string &text, const std::string &field, char separator) {
  const bool formula = RunsAsFormula(field, separator);
  const bool quoted =
      formula ||
      field.find_first_of(std::string{separator, '"', '\n', '\r'}) != std::string::npos ||
      (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' ||
                          field.back() == '\t'));
  if (!quoted) {
    text += field;
    return;
  }
  text += '"';
  if (formula)
    text += '\'';
  for (char c : field) {
    if (c == '"')
      text += '"';
    text += c;
  }
  text += '"';
}

void AppendRow(std::string &text, const std::vector<std::string> &row, std::size_t width,
               char separator) {
  // A row of one empty field quoted, not to read as the empty line between two tables.
  if (width == 1 && (row.empty() || row[0].empty())) {
    text += "\"\"\r\n";
    return;
  }
  for (std::size_t i = 0; i < width; ++i) {
    if (i > 0)
      text += separator;
    if (i < row.size())
      AppendField(text, row[i], separator);
  }
  text += "\r\n";
}

} // namespace

char CsvSeparatorFor(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

std::string CsvCellText(const std::string &field, char separator) {
  return RunsAsFormula(field, separator) ? "'" + field : field;
}

std::string CsvText(const std::vector<std::string> &header,
                    const std::vector<std::vector<std::string>> &rows, char separator) {
  std::size_t width = header.size();
  for (const std::vector<std::string> &row : rows)
    width = std::max(width, row.size());
  std::string text;
  AppendRow(text, header, width, separator);
  for (const std::vector<std::string> &row : rows)
    AppendRow(text, row, width, separator);
  return text;
}

std::string CsvFile(const std::vector<CsvTable> &tables, char separator) {
  std::string text = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i > 0)
      text += "\r\n";
    text += CsvText(tables[i].header, tables[i].rows, separator);
  }
  return text;
}

} // namespace compute
