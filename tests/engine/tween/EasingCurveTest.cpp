/*
 * Checks curves made of keys joined by cubic Hermite segments, first built directly and then read
 * from JSON. A key lists time, value, incoming slope and outgoing slope, and a segment uses the
 * outgoing slope of its left key and the incoming slope of its right key. Malformed JSON must end
 * in a LoadError that tells where the curve came from and what is wrong with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/tween/EasingCurve.h"

namespace engine::test {
namespace {

using Key = EasingCurve::Key;

TEST(EasingCurve, PassesThroughItsKeys) {
  // The slopes are mostly non-zero on purpose: they must have no influence exactly at a key.
  EasingCurve curve({{0, 0, 0, 3}, {0.4f, 1.2f, -1, 2}, {1, 1, 0.5f, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 1.2f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

struct MidpointCase {
  const char* name;
  std::vector<Key> keys;
  float t;
  float expected;
};

class CurveMidpoints : public ::testing::TestWithParam<MidpointCase> {};

// For SecondSegment, t = 0.75 lies at (0.75 - 0.5) / 0.5 = 0.5 of its segment, and flat slopes
// from 1 down to 0 give 0.5 there.
TEST_P(CurveMidpoints, FollowTheHermiteSegment) {
  EXPECT_NEAR(EasingCurve(GetParam().keys).Evaluate(GetParam().t), GetParam().expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveMidpoints,
    ::testing::Values(
        // Slope 1 at both ends is the straight line.
        MidpointCase{"Straight", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.3f, 0.3f},
        // Flat ends give smoothstep: 3t^2 - 2t^3.
        MidpointCase{"FlatEnds", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        MidpointCase{"FlatEndsHalf", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        // A short segment scales its tangents by its length: 0.125 * 0.5 * 2 + 0.5 * 1.
        MidpointCase{"ShortSegment", {{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}, 0.25f, 0.625f},
        // The second segment uses its own keys' tangents.
        MidpointCase{"SecondSegment", {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}, 0.75f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EasingCurve, HoldsItsEndValuesOutsideTheKeys) {
  // The keys stop short of 0 and 1, so times inside that range can also fall outside the curve.
  // The nearest end value is held and nothing is extrapolated.
  EasingCurve curve({{0.2f, 0.1f, 0, 0}, {0.8f, 0.9f, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 0.1f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-3), 0.1f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.95f), 0.9f);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 0.9f);
}

TEST(EasingCurve, ReadsKeysFromJson) {
  auto curve = EasingCurve::FromJson(nlohmann::json::parse("[[0, 0, 0, 0], [1, 1, 0, 0]]"));
  ASSERT_EQ(curve.keys().size(), 2u);
  // The same flat-ended curve as in the table above: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
}

// The last field is a piece of text that the error message must contain.
struct BadCurveCase {
  const char* name;
  const char* json;
  const char* mentions;
};

class BadCurves : public ::testing::TestWithParam<BadCurveCase> {};

TEST_P(BadCurves, FailWithTheWhereAndTheWhy) {
  try {
    // The second argument says where the JSON came from and has to reappear in the message.
    EasingCurve::FromJson(nlohmann::json::parse(GetParam().json), "items.json: mergeCurve");
    FAIL() << "loaded a bad curve";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("items.json: mergeCurve"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
  }
}

// Keys are counted from 0, so the short second key is "key 1". Times must strictly increase: two
// equal ones would leave a segment of zero length.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCurves,
    ::testing::Values(BadCurveCase{"NotAnArray", R"({"t": 0})", "expected an array"},
                      BadCurveCase{"NoKeys", "[]", "no keys"},
                      BadCurveCase{"ShortKey", "[[0, 0, 0, 0], [1, 1, 0]]", "key 1"},
                      BadCurveCase{"TextForNumber", R"([[0, "zero", 0, 0]])", "\"zero\""},
                      BadCurveCase{"TimeGoesBack", "[[0.5, 0, 0, 0], [0.2, 1, 0, 0]]", "does not come after"},
                      BadCurveCase{"SameTimeTwice", "[[0.5, 0, 0, 0], [0.5, 1, 0, 0]]", "key 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
