/*
 * Checks that a clock-seeded SeededRandom draws integers from an inclusive range.
 */
#include "platform/shared/seeded_random.h"

#include <gtest/gtest.h>

#include <set>

namespace quenbo {
namespace {

TEST(SeededRandom, DrawsCoverTheInclusiveRangeAndNothingElse) {
  SeededRandom random;
  random.SeedFromClock();
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t draw = random.Draw(-2, 3);
    ASSERT_GE(draw, -2);
    ASSERT_LE(draw, 3);
    seen.insert(draw);
  }
  EXPECT_EQ(seen.size(), 6u);
  // Equal bounds return that bound, and a low bound above the high one returns the low bound.
  EXPECT_EQ(random.Draw(5, 5), 5);
  EXPECT_EQ(random.Draw(7, 4), 7);
}

}  // namespace
}  // namespace quenbo
