// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compute/circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace compute;

TEST(CircleThrough, RightTriangleHasItsHypotenuseAsDiameter) {
  const auto c = CircleThrough(0, 0, 4, 0, 0, 3);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(static_cast<double>(c->x), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(c->y), 1.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(c->radius), 2.5);
}

TEST(CircleThrough, PassesThroughAllThreePoints) {
  const auto c = CircleThrough(74, 122, 328, 74, 496, 166);
  ASSERT_TRUE(c);
  for (auto [x, y] : {std::pair{74.0L, 122.0L}, {328.0L, 74.0L}, {496.0L, 166.0L}})
    EXPECT_NEAR(static_cast<double>(std::hypot(x - c->x, y - c->y)), static_cast<double>(c->radius),
                1e-9);
}

TEST(CircleThrough, NoneForCollinearOrCoincidentPoints) {
  EXPECT_FALSE(CircleThrough(0, 0, 10, 10, 25, 25));
  EXPECT_FALSE(CircleThrough(5, 5, 5, 5, 9, 1));
  EXPECT_FALSE(CircleThrough(3, 4, 3, 4, 3, 4));
}
