// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace compute;

namespace {

struct GeneralCase {
  const char *name;
  long double value;
  const char *separator;
  const char *text;
};

class GeneralText : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralText, Reads) {
  EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralText,
    ::testing::Values(GeneralCase{"Zero", 0, ".", "0"}, GeneralCase{"Whole", 258, ".", "258"},
                      GeneralCase{"TrailingZerosDropped", 2.5L, ".", "2.5"},
                      GeneralCase{"FifteenDigits", 0.1L, ".", "0.1"},
                      GeneralCase{"SmallestFixed", 0.0001L, ".", "0.0001"},
                      GeneralCase{"BelowFixed", 0.00001L, ".", "1E-5"},
                      GeneralCase{"NegativeSmall", -0.000012345L, ".", "-1.2345E-5"},
                      GeneralCase{"FifteenBeforePoint", 123456789012345.0L, ".", "123456789012345"},
                      GeneralCase{"RoundedToFifteen", 123456789012345.6L, ".", "123456789012346"},
                      GeneralCase{"SixteenBeforePoint", 1234567890123456.0L, ".",
                                  "1.23456789012346E15"},
                      GeneralCase{"Huge", 1.5e22L, ".", "1.5E22"},
                      GeneralCase{"Negative", -3.25L, ".", "-3.25"},
                      GeneralCase{"RoundsToOne", 0.9999999999999999L, ".", "1"},
                      GeneralCase{"RegionalSeparator", -258.5L, ",", "-258,5"},
                      GeneralCase{"SeparatorInExponent", 1.5e-7L, ",", "1,5E-7"}),
    [](const auto &info) { return std::string(info.param.name); });

// Found by fuzzing: an extended value whose bits are a pseudo-denormal (exponent field 0,
// integer bit set) must be shown as the value the processor computes with.
TEST(GeneralText, PseudoDenormalShowsItsArithmeticValue) {
  unsigned char bits[sizeof(long double)] = {};
  std::memset(bits, 0xff, 8);
  long double x;
  std::memcpy(&x, bits, sizeof x);
  const long double back = std::strtold(FormatGeneral(x, ".").c_str(), nullptr);
  EXPECT_LE(std::fabs(back - x), std::fabs(x + 0.0L) * 1e-14L);
}

TEST(GeneralText, NonFiniteIsInvalidOperation) {
  EXPECT_THROW(FormatGeneral(std::numeric_limits<long double>::infinity(), "."),
               FloatingPointError);
}

} // namespace
