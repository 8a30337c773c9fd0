/*
 * Checks the ranges, repeatability and spread of the random generator by drawing many values and
 * testing each against its bounds. The sampling tests use fixed seeds, so a given implementation
 * passes or fails the same way on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

struct IntRangeCase {
  int min, max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInMinToMaxExcludedAndReachesEveryValue) {
  const auto [min, max] = GetParam();
  Random random(11);
  std::set<int> seen;
  // The widest case, -100 to -60, has 40 values, so 2000 draws give about 50 for each. A value
  // that is missing then points to the range and not to bad luck.
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  // The upper end is left out, so the count is the plain difference: -3 to 4 gives 7 values, -3 to
  // 3.
  EXPECT_EQ(seen.size(), size_t(max - min));
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2}, IntRangeCase{-3, 4},
                                           IntRangeCase{10, 17}, IntRangeCase{-100, -60}));

TEST(Random, IntRangeGivesMinWhenMaxIsNotAbove) {
  Random random;
  EXPECT_EQ(random.Range(5, 5), 5);
  // Reversed ends give the first argument, not the smaller one.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN), INT32_MIN);
  // The width of this range does not fit in a signed 32-bit int, so a plain max - min would
  // overflow.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

struct FloatRangeCase {
  float min, max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEnds) {
  const auto [min, max] = GetParam();
  Random random(3);
  // Each starts at the opposite end, so the first draw replaces both.
  float low = max, high = min;
  for (int i = 0; i < 20000; ++i) {
    float v = random.Range(min, max);
    ASSERT_GE(v, min);
    // Unlike the integer range, the float range may return its upper end.
    ASSERT_LE(v, max);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Spread over the whole range, not a corner of it.
  EXPECT_LT(low, min + (max - min) * 0.01f);
  // For 0 to 1, some draw has to fall below 0.01 and some draw above 0.99.
  EXPECT_GT(high, max - (max - min) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{-1, 0.1f}, FloatRangeCase{0.3f, 0.7f},
                                           FloatRangeCase{-1e6f, 1e-3f}, FloatRangeCase{100.1f, 100.3f}));

TEST(Random, FloatRangeWithEqualEndsGivesThatValue) {
  Random random;
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequenceAndReseedingRestarts) {
  Random a(1234), b(1234), c(99);
  std::vector<uint64_t> first, second, other;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.NextBits());
    second.push_back(b.NextBits());
    other.push_back(c.NextBits());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.Seed(1234);
  // The generator has given 50 values by now, so a match with the first one shows that seeding
  // discards the old state.
  EXPECT_EQ(a.NextBits(), first[0]);
}

TEST(Random, InsideUnitCircleAndOnUnitSphere) {
  Random random(5);
  bool leftHalf = false, rightHalf = false;
  for (int i = 0; i < 1000; ++i) {
    glm::vec2 p = random.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    (p.x < 0 ? leftHalf : rightHalf) = true;
    glm::vec3 s = random.OnUnitSphere();
    ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
  }
  // A generator that gave points on just one side of the circle would pass the length check but
  // fail here.
  EXPECT_TRUE(leftHalf && rightHalf);
}

}  // namespace
}  // namespace engine
