// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables written as CSV (UTF-8) that a spreadsheet reads in the user's locale and a
// program reads too: where the decimal separator is a comma the fields are separated by
// ";", elsewhere by ","; a field holding the separator, a quote, a line end or spaces at
// either end is quoted, its quotes doubled; lines end with CR LF.

#include <string>
#include <vector>

namespace compute {

// The field separator for a locale whose decimal separator is `decimalSeparator`.
char CsvSeparatorFor(char decimalSeparator);

// The header row and the rows, as CSV text.
std::string CsvText(const std::vector<std::string> &header,
                    const std::vector<std::vector<std::string>> &rows, char separator);

} // namespace compute
