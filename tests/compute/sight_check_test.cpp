// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How well a reading is checked, as every view shows it: by r to two decimals, so that a
// figure read on the screen tells its class.
#include "compute/sight_check.h"

#include <gtest/gtest.h>

#include <limits>

using namespace compute;

namespace {

struct Case {
  const char *name;
  long double redundancy;
  SightCheck check;
};

const Case kCases[] = {
    {"none", 0, SightCheck::NotChecked},
    {"a few hundredths", 0.04L, SightCheck::NotChecked},
    {"just below a tenth as shown", 0.0949L, SightCheck::NotChecked},
    {"a tenth as shown", 0.0951L, SightCheck::Weak},
    {"a tenth", 0.10L, SightCheck::Weak},
    {"just below three tenths as shown", 0.2949L, SightCheck::Weak},
    {"three tenths as shown", 0.2951L, SightCheck::Well},
    {"a half", 0.5L, SightCheck::Well},
    {"all", 1, SightCheck::Well},
    {"no number", std::numeric_limits<long double>::quiet_NaN(), SightCheck::NotChecked},
};

class SightCheckOf : public ::testing::TestWithParam<Case> {};

TEST_P(SightCheckOf, IsTheClassOfRAsShown) {
  EXPECT_EQ(CheckOf(GetParam().redundancy), GetParam().check);
}

INSTANTIATE_TEST_SUITE_P(Redundancies, SightCheckOf, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                           std::string name = info.param.name;
                           for (char &c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

} // namespace
