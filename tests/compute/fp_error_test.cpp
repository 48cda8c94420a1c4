// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/fp_error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>

using namespace compute;

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct FaultCase {
  const char *name;
  std::function<void()> call;
  const char *message;
};

class CheckedHelperFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckedHelperFaults, ThrowTheOneErrorWithItsMessage) {
  try {
    GetParam().call();
    FAIL() << "no error";
  } catch (const FloatingPointError &e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, CheckedHelperFaults,
    ::testing::Values(
        FaultCase{"DivideByZero", [] { CheckedDivide(1, 0); }, "Floating point division by zero"},
        FaultCase{"DivideNegativeByZero", [] { CheckedDivide(-5, 0); },
                  "Floating point division by zero"},
        FaultCase{"ZeroOverZero", [] { CheckedDivide(0, 0); }, "Invalid floating point operation"},
        FaultCase{"DivideNaN", [] { CheckedDivide(kNaN, 2); }, "Invalid floating point operation"},
        FaultCase{"DivideOverflows", [] { CheckedDivide(LDBL_MAX, 0.5L); },
                  "Floating point overflow"},
        FaultCase{"NarrowBeyondDouble", [] { ToDouble(1e309L); }, "Floating point overflow"},
        FaultCase{"NarrowInfinity", [] { ToDouble(kInf); }, "Invalid floating point operation"},
        FaultCase{"NarrowNaN", [] { ToDouble(kNaN); }, "Invalid floating point operation"},
        FaultCase{"RoundAboveInt32", [] { RoundToInt32(2147483647.5L); },
                  "Invalid floating point operation"},
        FaultCase{"RoundBelowInt32", [] { RoundToInt32(-2147483649.0L); },
                  "Invalid floating point operation"},
        FaultCase{"RoundAboveInt64", [] { RoundToInt64(9223372036854775808.0L); },
                  "Invalid floating point operation"},
        FaultCase{"RoundNaN", [] { RoundToInt64(kNaN); }, "Invalid floating point operation"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CheckedHelpers, PassOrdinaryValuesThrough) {
  EXPECT_EQ(CheckedDivide(1, 4), 0.25L);
  EXPECT_EQ(ToDouble(DBL_MAX), DBL_MAX);
  EXPECT_EQ(RoundToInt32(2.5L), 2); // ties to even
  EXPECT_EQ(RoundToInt32(3.5L), 4);
  EXPECT_EQ(RoundToInt32(-2.5L), -2);
  EXPECT_EQ(RoundToInt32(2147483647.0L), 2147483647);
  EXPECT_EQ(RoundToInt32(-2147483648.0L), -2147483647 - 1);
  EXPECT_EQ(RoundToInt64(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
}

} // namespace
