/*
 * Pins the text of FormatNumber and FormatFixed. One table drives FormatNumber twice per value,
 * for lower and upper case suffixes, and separate tests cover non-finite values and rounding to a
 * fixed number of decimals.
 */
#include "game/shared/FormatNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

struct Case {
  float value;
  const char* lower;
  const char* upper;
};

TEST(FormatNumber, PrintsSmallValuesPlainAndLargeOnesWithASuffix) {
  // The suffix is chosen before rounding: 999999 / 1000 = 999.999 prints as 1000.0a and does not
  // move on to 1.0b.
  const Case cases[] = {
      {0, "0", "0"},
      {999.4f, "999", "999"},
      {999, "999", "999"},
      {-12.6f, "-13", "-13"},
      {-0.4f, "0", "0"},
      {2.5f, "3", "3"},  // halves away from zero
      {1000, "1.0a", "1.0A"},
      {1500, "1.5a", "1.5A"},
      {1250, "1.3a", "1.3A"},
      {12345, "12.3a", "12.3A"},
      {999999, "1000.0a", "1000.0A"},
      {1500000, "1.5b", "1.5B"},
      {2000000, "2.0b", "2.0B"},
      {1e27f, "1000.0h", "1000.0H"},  // past the table the last suffix stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.lower) << c.value;
    EXPECT_EQ(FormatNumber(c.value, true), c.upper) << c.value;
  }
}

TEST(FormatNumber, NonFiniteValuesPrintAsTheyAre) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroAsTheShortestTextReadsThem) {
  EXPECT_EQ(FormatFixed(1.25f, 1), "1.3");
  EXPECT_EQ(FormatFixed(-1.25f, 1), "-1.3");
  // The float nearest 1.15 lies just below it, so rounding its exact value would give 1.1.
  EXPECT_EQ(FormatFixed(1.15f, 1), "1.2");
  EXPECT_EQ(FormatFixed(9.96f, 1), "10.0");
  EXPECT_EQ(FormatFixed(3.0f, 2), "3.00");
}

}  // namespace
}  // namespace game
