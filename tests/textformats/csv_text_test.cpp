// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CSV for spreadsheets and programs: the separator the locale's decimal mark calls for,
// and fields quoted only where they need it.

#include "textformats/csv_text.h"

#include <gtest/gtest.h>

using namespace compute;

TEST(CsvText, TheSeparatorFollowsTheDecimalMark) {
  EXPECT_EQ(CsvSeparatorFor(','), ';');
  EXPECT_EQ(CsvSeparatorFor('.'), ',');
}

TEST(CsvText, FieldsAreQuotedWhereTheyNeedIt) {
  const std::string text = CsvText(
      {"Punto", "X (m)", "σ (cc)"},
      {{"Torre; iglesia", "1000,25", "3"}, {"Pozo \"viejo\"", " 5", "a\nb"}, {"", "1,5", "2.5"}},
      ';');
  EXPECT_EQ(text, "Punto;X (m);σ (cc)\r\n"
                  "\"Torre; iglesia\";1000,25;3\r\n"
                  "\"Pozo \"\"viejo\"\"\";\" 5\";\"a\nb\"\r\n"
                  ";1,5;2.5\r\n");
  // With commas separating, a decimal comma would split a field: it is quoted.
  EXPECT_EQ(CsvText({"a"}, {{"1,5"}}, ','), "a\r\n\"1,5\"\r\n");
}
