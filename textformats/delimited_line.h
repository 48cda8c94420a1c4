// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of delimited text split into its fields, as spreadsheets and offices write
// them: a field may be quoted ("Vértice, norte"), a doubled quote inside quotes is one
// quote, and spaces around an unquoted field are not part of it. With the separator ' ',
// any run of spaces and tabs separates, and leading and trailing ones separate nothing.

#include <string>
#include <string_view>
#include <vector>

namespace compute {

struct DelimitedLine {
  std::vector<std::string> fields;
  // A quote opened and never closed, or text after a closing quote before the separator.
  bool badQuotes = false;
};

DelimitedLine SplitDelimitedLine(std::string_view line, char separator);

} // namespace compute
