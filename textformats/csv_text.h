// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables written as CSV (UTF-8) that a spreadsheet reads in the user's locale and a
// program reads too: where the decimal separator is a comma the fields are separated by
// ";", elsewhere by ","; a field holding the separator, a quote, a line end or spaces at
// either end is quoted, its quotes doubled; lines end with CR LF; every row of a table has
// as many fields as its widest row.
//
// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or a carriage
// return as a formula, and a formula can open links or start programs. Such a field is
// written as text: a single quote before it, inside quotes ("'=HYPERLINK(...)"), as the
// usual guidance against formula injection in CSV asks. A number stays a number: a sign,
// digits and at most one decimal separator (the locale's, the one the separator implies),
// with or without an exponent ("-12,345", "+5", "-1,5E-3" where the separator is ";").

#include <string>
#include <vector>

namespace compute {

// The field separator for a locale whose decimal separator is `decimalSeparator`.
char CsvSeparatorFor(char decimalSeparator);

// The text a spreadsheet keeps for `field` once read, where the separator is `separator`:
// the field itself, or with a single quote before it where it would run as a formula.
std::string CsvCellText(const std::string &field, char separator);

// The header row and the rows, as CSV text.
std::string CsvText(const std::vector<std::string> &header,
                    const std::vector<std::vector<std::string>> &rows, char separator);

struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// A file of tables: the UTF-8 byte-order mark (a spreadsheet that guesses the encoding
// takes it for UTF-8 only with it), then each table, an empty line between two.
std::string CsvFile(const std::vector<CsvTable> &tables, char separator);

} // namespace compute
