// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textformats/delimited_line.h"

namespace compute {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

} // namespace

DelimitedLine SplitDelimitedLine(std::string_view line, char separator) {
  const bool spaces = separator == ' ';
  auto isSeparator = [&](char c) { return spaces ? (c == ' ' || c == '\t') : c == separator; };
  // Blanks that do not separate are skipped before a field; with spaces, all of them.
  auto isSkipped = [&](char c) { return IsBlank(c) && !(c == separator); };
  DelimitedLine result;
  if (spaces)
    line = Trimmed(line);
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && isSkipped(line[at]))
      ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          closed = true;
          break;
        }
        field += line[at++];
      }
      if (!closed)
        result.badQuotes = true;
      while (at < line.size() && !isSeparator(line[at])) {
        if (!IsBlank(line[at]))
          result.badQuotes = true;
        ++at;
      }
    } else {
      const std::size_t start = at;
      while (at < line.size() && !isSeparator(line[at]))
        ++at;
      field = Trimmed(line.substr(start, at - start));
    }
    result.fields.push_back(std::move(field));
    if (at >= line.size())
      break;
    ++at; // the separator
    if (spaces)
      while (at < line.size() && isSeparator(line[at]))
        ++at;
  }
  return result;
}

} // namespace compute
