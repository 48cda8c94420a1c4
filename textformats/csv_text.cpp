// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textformats/csv_text.h"

namespace compute {
namespace {

void AppendField(std::string &text, const std::string &field, char separator) {
  const bool quoted =
      field.find_first_of(std::string{separator, '"', '\n', '\r'}) != std::string::npos ||
      (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' ||
                          field.back() == '\t'));
  if (!quoted) {
    text += field;
    return;
  }
  text += '"';
  for (char c : field) {
    if (c == '"')
      text += '"';
    text += c;
  }
  text += '"';
}

void AppendRow(std::string &text, const std::vector<std::string> &row, char separator) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0)
      text += separator;
    AppendField(text, row[i], separator);
  }
  text += "\r\n";
}

} // namespace

char CsvSeparatorFor(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

std::string CsvText(const std::vector<std::string> &header,
                    const std::vector<std::vector<std::string>> &rows, char separator) {
  std::string text;
  AppendRow(text, header, separator);
  for (const std::vector<std::string> &row : rows)
    AppendRow(text, row, separator);
  return text;
}

} // namespace compute
