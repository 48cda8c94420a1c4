// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CSV for spreadsheets and programs: the separator the locale's decimal mark calls for,
// fields quoted only where they need it, every row of a table as wide as the table, no
// cell that a spreadsheet would run as a formula, and a file marked as UTF-8.

#include "tests/textformats/csv_fields.h"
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

// A cell as written, and as a spreadsheet keeps it once read.
struct CellCase {
  const char *name;
  std::string field;
  char separator;
  std::string written;
  std::string kept;
};

class CsvCell : public testing::TestWithParam<CellCase> {};

TEST_P(CsvCell, IsWrittenSoThatNoFormulaRuns) {
  const CellCase &c = GetParam();
  const std::string text = CsvText({"h"}, {{c.field}}, c.separator);
  EXPECT_EQ(text, "h\r\n" + c.written + "\r\n");
  EXPECT_EQ(CsvCellText(c.field, c.separator), c.kept);
  const csvtest::CsvRead read = csvtest::ReadCsv(text, c.separator);
  ASSERT_TRUE(read.wellQuoted);
  ASSERT_EQ(read.tables.size(), 1u);
  ASSERT_EQ(read.tables[0].size(), 2u);
  EXPECT_EQ(read.tables[0][1], csvtest::Row{c.kept});
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CsvCell,
    testing::Values(CellCase{"hyperlink", "=HYPERLINK(\"x\")", ';', "\"'=HYPERLINK(\"\"x\"\")\"",
                             "'=HYPERLINK(\"x\")"},
                    CellCase{"dde", "+cmd|x", ';', "\"'+cmd|x\"", "'+cmd|x"},
                    CellCase{"minus_formula", "-2+3", ';', "\"'-2+3\"", "'-2+3"},
                    CellCase{"at", "@SUM(A1)", ',', "\"'@SUM(A1)\"", "'@SUM(A1)"},
                    CellCase{"tab", "\t=1", ';', "\"'\t=1\"", "'\t=1"},
                    CellCase{"carriage_return", "\r=1", ';', "\"'\r=1\"", "'\r=1"},
                    CellCase{"separator_inside", "=1;2", ';', "\"'=1;2\"", "'=1;2"},
                    CellCase{"lone_minus", "-", ';', "\"'-\"", "'-"},
                    CellCase{"negative_comma", "-12,345", ';', "-12,345", "-12,345"},
                    CellCase{"negative_point", "-12.345", ',', "-12.345", "-12.345"},
                    CellCase{"plus_number", "+5", ';', "+5", "+5"},
                    CellCase{"exponent", "-1,5E-3", ';', "-1,5E-3", "-1,5E-3"},
                    CellCase{"no_digits", "-,", ';', "\"'-,\"", "'-,"},
                    CellCase{"two_marks", "-1,2,3", ';', "\"'-1,2,3\"", "'-1,2,3"},
                    // A decimal point where the comma is the decimal mark is not a number there.
                    CellCase{"other_mark", "-12.345", ';', "\"'-12.345\"", "'-12.345"},
                    CellCase{"negative_comma_quoted", "-1,5", ',', "\"'-1,5\"", "'-1,5"},
                    CellCase{"empty", "", ';', "\"\"", ""},
                    CellCase{"inner_equals", "a=b", ';', "a=b", "a=b"},
                    CellCase{"unicode_minus", "−12,5", ';', "−12,5", "−12,5"}),
    [](const testing::TestParamInfo<CellCase> &info) { return info.param.name; });

TEST(CsvText, EveryRowOfATableHasItsWidestRowsFields) {
  const std::string text = CsvText({"Magnitud", "Valor", "Unidad"},
                                   {{"XP", "1000,0000", "m"},
                                    {"Error probable", "V103"},
                                    {"Prueba", "5,10", "12,59", "superada"},
                                    {}},
                                   ';');
  EXPECT_EQ(text, "Magnitud;Valor;Unidad;\r\n"
                  "XP;1000,0000;m;\r\n"
                  "Error probable;V103;;\r\n"
                  "Prueba;5,10;12,59;superada\r\n"
                  ";;;\r\n");
}

// The file: the mark, then the tables, an empty line between two; each read back as it
// was given, every row as wide as its header.
TEST(CsvFile, IsMarkedAsUtf8AndReadsBackTableByTable) {
  const std::vector<CsvTable> tables = {
      {{"Magnitud", "Valor", "Unidad"},
       {{"XP", "-1000,0000", "m"}, {"Orientación", "399,8487", "gon"}, {"σX", "0,0012", "m"}}},
      {{"Prueba", "Valor", "Límite", "Resultado"},
       {{"Prueba global (χ², 95 %)", "5,10", "12,59", "superada"}}},
      {{"Punto", "X (m)", "Y (m)"},
       {{"=HYPERLINK(\"http://x\")", "-12,345", "+5"}, {"+cmd|' /C calc'!A0", "1,5", ""}}},
  };
  for (const char separator : {';', ','}) {
    const std::string text = CsvFile(tables, separator);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.substr(3, 5), "Magni");
    const csvtest::CsvRead read = csvtest::ReadCsv(text, separator);
    EXPECT_TRUE(read.byteOrderMark);
    EXPECT_TRUE(read.wellQuoted);
    ASSERT_EQ(read.tables.size(), tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const csvtest::Table &got = read.tables[t];
      ASSERT_EQ(got.size(), tables[t].rows.size() + 1);
      EXPECT_EQ(got[0], tables[t].header);
      for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
        csvtest::Row kept;
        for (const std::string &field : tables[t].rows[r])
          kept.push_back(CsvCellText(field, separator));
        EXPECT_EQ(got[r + 1], kept) << "table " << t << " row " << r;
      }
    }
  }
  // The point's names are text, its coordinates numbers, where the comma is the mark.
  const csvtest::Table points = csvtest::ReadCsv(CsvFile(tables, ';'), ';').tables[2];
  EXPECT_EQ(points[1], (csvtest::Row{"'=HYPERLINK(\"http://x\")", "-12,345", "+5"}));
  EXPECT_EQ(points[2], (csvtest::Row{"'+cmd|' /C calc'!A0", "1,5", ""}));
}

TEST(CsvFile, ATableOfOneColumnKeepsItsEmptyRows) {
  const std::string text = CsvFile({{{"a"}, {{""}, {"x"}}}, {{"b"}, {}}}, ';');
  const csvtest::CsvRead read = csvtest::ReadCsv(text, ';');
  ASSERT_EQ(read.tables.size(), 2u);
  EXPECT_EQ(read.tables[0], (csvtest::Table{{"a"}, {""}, {"x"}}));
  EXPECT_EQ(read.tables[1], (csvtest::Table{{"b"}}));
}
