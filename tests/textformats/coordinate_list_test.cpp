// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate lists as offices write them: the form detected (separator, decimal mark,
// header, columns) and every line read, or named with its reason.

#include "textformats/coordinate_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace compute;

namespace {

constexpr ListColumn P = ListColumn::Point, E = ListColumn::East, N = ListColumn::North,
                     H = ListColumn::Height, C = ListColumn::Code, I = ListColumn::Ignored;

// What a line reads as: the point with its east and north values, or a fault's start.
struct Expected {
  int line;
  std::string name; // empty when the line is a fault
  long double east = 0, north = 0;
  std::string fault = {};
};

struct List {
  const char *name;
  std::string text;
  ListSeparator separator;
  DecimalMark decimal;
  bool header;
  std::vector<ListColumn> columns;
  std::vector<Expected> lines;
};

class RealList : public ::testing::TestWithParam<List> {};

TEST_P(RealList, IsDetectedAndRead) {
  const List &list = GetParam();
  const CoordinateListForm form = DetectCoordinateListForm(list.text);
  EXPECT_EQ(form.separator, list.separator);
  EXPECT_EQ(form.decimal, list.decimal);
  EXPECT_EQ(form.header, list.header);
  EXPECT_EQ(form.columns, list.columns);
  const std::vector<ListedLine> read = ReadCoordinateList(list.text, form);
  ASSERT_EQ(read.size(), list.lines.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const Expected &expected = list.lines[i];
    SCOPED_TRACE("line " + std::to_string(expected.line));
    EXPECT_EQ(read[i].number, expected.line);
    if (expected.name.empty()) {
      EXPECT_FALSE(read[i].point);
      EXPECT_EQ(read[i].fault.substr(0, expected.fault.size()), expected.fault) << read[i].fault;
      continue;
    }
    ASSERT_TRUE(read[i].point) << read[i].fault;
    EXPECT_EQ(read[i].point->name, expected.name);
    EXPECT_EQ(read[i].point->eastValue, expected.east);
    EXPECT_EQ(read[i].point->northValue, expected.north);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offices, RealList,
    ::testing::Values(
        List{"comma_csv_with_header",
             "Punto,X,Y,Z,Codigo\r\nV1,1000.25,2000.5,101.2,vertice\r\nV2,1100,2100,,\r\n",
             ListSeparator::Comma,
             DecimalMark::Point,
             true,
             {P, E, N, H, C},
             {{2, "V1", 1000.25L, 2000.5L}, {3, "V2", 1100, 2100}}},
        List{"semicolon_decimal_comma_no_header",
             "1;1000,25;2000,50\n2;1100,75;2100,00\n",
             ListSeparator::Semicolon,
             DecimalMark::Comma,
             false,
             {P, E, N},
             {{1, "1", 1000.25L, 2000.5L}, {2, "2", 1100.75L, 2100}}},
        List{"tab_from_a_spreadsheet",
             "Nombre\tEste\tNorte\nTorre\t455 123.5\t4 480 321.25\n",
             ListSeparator::Tab,
             DecimalMark::Point,
             true,
             {P, E, N},
             {{2, "Torre", 455123.5L, 4480321.25L}}},
        List{"spaces_aligned_with_height",
             "  101   500.000   800.000  12.5\n  102   510.500   790.250  13.0\n\n",
             ListSeparator::Spaces,
             DecimalMark::Point,
             false,
             {P, E, N, H},
             {{1, "101", 500, 800}, {2, "102", 510.5L, 790.25L}}},
        List{"point_north_east_by_header",
             "PT;N;E;H\nA;4480000,5;455000,25;10\n",
             ListSeparator::Semicolon,
             DecimalMark::Comma,
             true,
             {P, N, E, H},
             {{2, "A", 455000.25L, 4480000.5L}}},
        List{"quoted_names_with_the_separator",
             "\"Iglesia, torre\",1000.5,2000.5\n\"Pozo \"\"viejo\"\"\",1001,2001\n",
             ListSeparator::Comma,
             DecimalMark::Point,
             false,
             {P, E, N},
             {{1, "Iglesia, torre", 1000.5L, 2000.5L}, {2, "Pozo \"viejo\"", 1001, 2001}}},
        List{"bad_lines_named",
             "\xEF\xBB\xBFP;X;Y\nA;1000,5;2000,5\nB;1e3;2000\nC;1.000,5;2000\nD;1000\n;1;2\n"
             "A;3;4\n\"E;5;6\nF;1;2;3;4;5;6\n",
             ListSeparator::Semicolon,
             DecimalMark::Comma,
             true,
             {P, E, N},
             {{2, "A", 1000.5L, 2000.5L},
              {3, "", 0, 0, "Este: «1e3» no es un número"},
              {4, "", 0, 0, "Este: «1.000,5» lleva un punto"},
              {5, "", 0, 0, "tiene 2 campos; falta el de Norte"},
              {6, "", 0, 0, "falta el nombre del punto"},
              {7, "", 0, 0, "el punto «A» ya está en la línea 2"},
              {8, "", 0, 0, "comillas sin cerrar"},
              {9, "", 0, 0, "tiene 7 campos y la lista 3 columnas"}}}),
    [](const auto &info) { return info.param.name; });

TEST(CoordinateList, AnOrderChosenByNameOverridesTheDetectedOne) {
  const std::string text = "1 4480000.5 455000.25\n";
  CoordinateListForm form = DetectCoordinateListForm(text);
  form.columns = ColumnsInOrder(ColumnOrder::PointNorthEast, 3);
  const std::vector<ListedLine> read = ReadCoordinateList(text, form);
  ASSERT_TRUE(read.at(0).point);
  EXPECT_EQ(read[0].point->eastValue, 455000.25L);
  EXPECT_EQ(read[0].point->east, "455000.25"); // the text as written
}

TEST(CoordinateList, APointInADecimalPointListRefusesACommaDecimal) {
  CoordinateListForm form{ListSeparator::Semicolon, DecimalMark::Point, false, {P, E, N}};
  const std::vector<ListedLine> read = ReadCoordinateList("A;1,5;2", form);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_FALSE(read[0].point);
  EXPECT_EQ(read[0].fault, "Este: «1,5» lleva una coma; en esta lista los decimales van con punto");
}

TEST(CoordinateList, ThePreviewShowsTheFirstLinesAsRead) {
  const std::string text = "P,X,Y\nA,1,2\nB,x,2\nC,5,6\nD,7,8\n";
  const CoordinateListForm form = DetectCoordinateListForm(text);
  const std::vector<ListedLine> preview = PreviewCoordinateList(text, form, 2);
  ASSERT_EQ(preview.size(), 2u);
  EXPECT_EQ(preview[0].fields, (std::vector<std::string>{"A", "1", "2"}));
  EXPECT_TRUE(preview[0].point);
  EXPECT_FALSE(preview[1].point);
  EXPECT_EQ(preview[1].number, 3);
}

TEST(CoordinateList, ColumnsInANamedOrder) {
  EXPECT_EQ(ColumnsInOrder(ColumnOrder::PointEastNorth, 6), (std::vector{P, E, N, H, C, I}));
  EXPECT_EQ(ColumnsInOrder(ColumnOrder::PointNorthEast, 4), (std::vector{P, N, E, H}));
}

} // namespace

// A long list read with its progress told: the same lines as read at once, the count told
// growing to the end; a progress that answers no stops it with nothing.
TEST(CoordinateList, ALongListTellsItsProgressAndStopsWhenAsked) {
  std::string text;
  for (int i = 1; i <= 20000; ++i)
    text.append("P").append(std::to_string(i)).append(",1,2\n");
  const CoordinateListForm form = DetectCoordinateListForm(text);
  std::vector<std::size_t> told;
  const auto read = ReadCoordinateList(text, form, [&](std::size_t done, std::size_t all) {
    EXPECT_EQ(all, 20000u);
    told.push_back(done);
    return true;
  });
  ASSERT_TRUE(read);
  const std::vector<ListedLine> whole = ReadCoordinateList(text, form);
  ASSERT_EQ(read->size(), whole.size());
  EXPECT_EQ(read->back().point->name, "P20000");
  ASSERT_GE(told.size(), 3u);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_LT(told.back(), 20000u);

  int calls = 0;
  EXPECT_FALSE(
      ReadCoordinateList(text, form, [&](std::size_t, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}
