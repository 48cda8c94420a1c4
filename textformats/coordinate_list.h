// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coordinate lists as offices write them (UTF-8 text or CSV): one point a line, its
// fields separated by commas, semicolons, tabs or spaces, numbers with a decimal point or
// comma, a header line or none, fields quoted where they need it, and the columns point,
// east, north and an optional height and code in any order. The form is detected and may
// be overridden; each line that does not read is named with its number and reason.
//
// Numbers follow the typed-number rules; besides, a number must use the list's decimal
// mark (a list whose decimals are commas refuses "1.234", which would otherwise read as
// one point two three four). Blank lines are passed over; nothing else is. The text is
// UTF-8 (textformats/list_encoding.h reads a file's bytes into it); a text the job would take
// that holds U+FFFD, the mark of a character lost in some conversion, gives no point.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compute {

enum class ListSeparator { Comma, Semicolon, Tab, Spaces };
enum class DecimalMark { Point, Comma };
enum class ListColumn { Point, East, North, Height, Code, Ignored };

// The common orders, offered by name.
enum class ColumnOrder { PointEastNorth, PointNorthEast };
// The columns of an order for `fieldCount` fields: its three, then height and code, then
// ignored ones.
std::vector<ListColumn> ColumnsInOrder(ColumnOrder order, int fieldCount);

struct CoordinateListForm {
  ListSeparator separator = ListSeparator::Comma;
  DecimalMark decimal = DecimalMark::Point;
  bool header = false;
  std::vector<ListColumn> columns; // what each field of a line is, in order
};

// The form a list most likely has, from its first lines: the separator that splits them
// alike into three fields or more, the decimal mark their numbers use, a first line with
// no number as a header, and the columns its names give (else point, east, north, then
// height and code).
CoordinateListForm DetectCoordinateListForm(std::string_view text);

// A point as the list gives it: its texts as written and their values.
struct ListedPoint {
  std::string name;
  std::string east, north, height, code; // height and code empty where none
  long double eastValue = 0, northValue = 0;
  std::optional<long double> heightValue;
};

// One line of the list as it is read: its number (from 1), its fields, and the point or
// the reason it gives none.
struct ListedLine {
  int number = 0;
  std::vector<std::string> fields;
  std::optional<ListedPoint> point;
  std::string fault; // Spanish, without the line's number
};

// Every line of the list but blank ones and the header, in order.
std::vector<ListedLine> ReadCoordinateList(std::string_view text, const CoordinateListForm &form);
// The same, told to `progress` as it goes (the lines read of all, now and then); nothing
// when `progress` answers false, which stops the reading.
using ReadingProgress = std::function<bool(std::size_t read, std::size_t lines)>;
std::optional<std::vector<ListedLine>> ReadCoordinateList(std::string_view text,
                                                          const CoordinateListForm &form,
                                                          const ReadingProgress &progress);
// The first `count` of them, as a preview shows them.
std::vector<ListedLine> PreviewCoordinateList(std::string_view text, const CoordinateListForm &form,
                                              int count);

} // namespace compute
