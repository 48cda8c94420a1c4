// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"
#include "compute/number_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace compute;

namespace {

struct FormatCase {
  const char *name;
  double value;
  const char *text;
};

class FormatHundredthsTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatHundredthsTable, Reads) {
  EXPECT_EQ(FormatHundredths(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatHundredthsTable,
    ::testing::Values(
        FormatCase{"Plain", 3.25, "3.25"}, FormatCase{"Whole", 7, "7.00"},
        FormatCase{"LeadingZeroCent", 0.05, "0.05"}, FormatCase{"Zero", 0, "0.00"},
        FormatCase{"CarryIntoWhole", 12.999, "13.00"}, FormatCase{"CarryFromZero", 0.999, "1.00"},
        FormatCase{"HalfToEvenDown", 2.125, "2.12"}, FormatCase{"HalfToEvenUp", 2.375, "2.38"},
        FormatCase{"DoubleJustBelowHalf", 1.005, "1.00"},
        FormatCase{"DoubleJustAboveHalfCarries", 99.995, "100.00"},
        FormatCase{"Negative", -3.25, "-3.25"}, FormatCase{"NegativeBelowOne", -0.5, "-0.50"},
        FormatCase{"NegativeCarries", -3.999, "-4.00"},
        FormatCase{"NegativeRoundsDown", -3.004, "-3.00"},
        FormatCase{"NegativeRoundsToZero", -0.004, "0.00"},
        FormatCase{"NegativeZero", -0.0, "0.00"},
        FormatCase{"TwoToThe31", 2147483648.0, "2147483648.00"},
        FormatCase{"LargeNegative", -3e12 - 0.25, "-3000000000000.25"},
        FormatCase{"BeyondInt64", 1e20, "100000000000000000000.00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatHundredths, NonFiniteIsInvalidOperation) {
  EXPECT_THROW(FormatHundredths(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
  EXPECT_THROW(FormatHundredths(-std::numeric_limits<double>::infinity()), FloatingPointError);
}

} // namespace
