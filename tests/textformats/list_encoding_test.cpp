// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A list file's bytes read as the characters its program wrote: UTF-8, UTF-16 by its
// byte-order mark, Windows-1252 for anything that is not UTF-8; and a list so read taking
// its accented names and headers.

#include "textformats/coordinate_list.h"
#include "textformats/list_encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace compute;

namespace {

struct Bytes {
  const char *name;
  std::string bytes;
  TextEncoding encoding;
  std::string utf8;
};

class ListFile : public ::testing::TestWithParam<Bytes> {};

TEST_P(ListFile, IsReadInItsEncoding) {
  const Bytes &file = GetParam();
  const DecodedText decoded = DecodeListText(file.bytes);
  EXPECT_EQ(decoded.encoding, file.encoding);
  EXPECT_EQ(decoded.utf8, file.utf8);
  EXPECT_TRUE(IsValidUtf8(decoded.utf8));
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Encodings, ListFile,
    ::testing::Values(
        Bytes{"ascii", "P;X;Y\r\n", TextEncoding::Utf8, "P;X;Y\r\n"},
        Bytes{"utf8", "Vértice;Peña", TextEncoding::Utf8, "Vértice;Peña"},
        Bytes{"utf8_bom_dropped", "\xEF\xBB\xBFPeña", TextEncoding::Utf8, "Peña"},
        Bytes{"utf8_keeps_a_replacement_it_holds",
              "Pe\xEF\xBF\xBD"
              "a",
              TextEncoding::Utf8,
              "Pe\xEF\xBF\xBD"
              "a"},
        Bytes{"empty", "", TextEncoding::Utf8, ""},
        Bytes{"latin1",
              "V\xE9rtice;Pe\xF1"
              "a;C\xF3"
              "digo",
              TextEncoding::Windows1252, "Vértice;Peña;Código"},
        Bytes{"windows1252_high_table", "\x80\x85\x8A\x91\x92\x93\x94\x96\x97\x99\x9F",
              TextEncoding::Windows1252, "€…Š‘’“”–—™Ÿ"},
        Bytes{"windows1252_undefined_bytes_as_controls", "\x81\x8D\x8F\x90\x9D\xFF",
              TextEncoding::Windows1252, "\u0081\u008D\u008F\u0090\u009Dÿ"},
        // One byte that is no UTF-8 makes the whole file Windows-1252: the "é" written as
        // UTF-8 before it reads as its two Windows-1252 characters.
        Bytes{"one_bad_byte_decides", "é\xE9", TextEncoding::Windows1252, "Ã©é"},
        Bytes{"truncated_utf8", "Pe\xC3", TextEncoding::Windows1252, "PeÃ"},
        Bytes{"overlong_slash", "\xC0\xAF", TextEncoding::Windows1252, "À¯"},
        Bytes{"utf8_surrogate", "\xED\xA0\x80", TextEncoding::Windows1252, "í\u00A0€"},
        Bytes{"past_the_last_code_point", "\xF4\x90\x80\x80", TextEncoding::Windows1252,
              "ô\u0090€€"},
        Bytes{"utf16_le",
              "\xFF\xFEP\0e\0\xF1\0"
              "a\0\n\0"s,
              TextEncoding::Utf16, "Peña\n"},
        Bytes{"utf16_be",
              "\xFE\xFF\0P\0e\0\xF1\0"
              "a\x20\xAC"s,
              TextEncoding::Utf16, "Peña€"},
        Bytes{"utf16_surrogate_pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextEncoding::Utf16, "😀"},
        Bytes{"utf16_lone_surrogate",
              "\xFF\xFE\x3D\xD8"
              "A\0"s,
              TextEncoding::Utf16, "\uFFFDA"},
        Bytes{"utf16_odd_last_byte",
              "\xFF\xFE"
              "A\0B"s,
              TextEncoding::Utf16, "A\uFFFD"},
        Bytes{"utf16_bom_only", "\xFE\xFF", TextEncoding::Utf16, ""}),
    [](const auto &info) { return info.param.name; });

// A list saved by an older program: its header and names in Windows-1252.
TEST(ListEncoding, AWindows1252ListReadsItsAccentsAndHeader) {
  const DecodedText text =
      DecodeListText("C\xD3"
                     "DIGO;X;Y;Descripci\xF3n\r\nV\xE9rtice 1;1000,5;2000,5;Pe\xF1"
                     "a\r\n");
  ASSERT_EQ(text.encoding, TextEncoding::Windows1252);
  const CoordinateListForm form = DetectCoordinateListForm(text.utf8);
  EXPECT_TRUE(form.header);
  // "CÓDIGO" names the points where no other column does.
  EXPECT_EQ(form.columns, (std::vector{ListColumn::Point, ListColumn::East, ListColumn::North,
                                       ListColumn::Code}));
  const std::vector<ListedLine> read = ReadCoordinateList(text.utf8, form);
  ASSERT_EQ(read.size(), 1u);
  ASSERT_TRUE(read[0].point) << read[0].fault;
  EXPECT_EQ(read[0].point->name, "Vértice 1");
  EXPECT_EQ(read[0].point->code, "Peña");
}

TEST(ListEncoding, AHeaderWithAPointAndACodeKeepsBoth) {
  const CoordinateListForm form = DetectCoordinateListForm("Código;Punto;X;Y\nv;A;1;2\n");
  EXPECT_EQ(form.columns, (std::vector{ListColumn::Code, ListColumn::Point, ListColumn::East,
                                       ListColumn::North}));
}

// A character lost in a conversion before the list came here never reaches the job: the
// line is named; in a column not taken it does no harm.
TEST(ListEncoding, AReplacementCharacterInATextTakenGivesNoPoint) {
  const std::string lost = "\xEF\xBF\xBD";
  const std::string text = "Pe" + lost + "a;1;2\nB;3;4;x" + lost + "\nC;5;6\n";
  const CoordinateListForm form{
      ListSeparator::Semicolon,
      DecimalMark::Point,
      false,
      {ListColumn::Point, ListColumn::East, ListColumn::North, ListColumn::Ignored}};
  const std::vector<ListedLine> read = ReadCoordinateList(text, form);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_FALSE(read[0].point);
  EXPECT_EQ(read[0].fault, "Punto: «Pe" + lost + "a» lleva «" + lost +
                               "» en lugar de una letra que se perdió al convertir el archivo");
  EXPECT_TRUE(read[1].point) << read[1].fault;
  EXPECT_TRUE(read[2].point) << read[2].fault;

  CoordinateListForm withCode = form;
  withCode.columns.back() = ListColumn::Code;
  const std::vector<ListedLine> coded = ReadCoordinateList(text, withCode);
  EXPECT_FALSE(coded[1].point);
  EXPECT_EQ(coded[1].fault.substr(0, 9), "Código: ");
}

} // namespace
