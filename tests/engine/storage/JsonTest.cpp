/*
 * Checks how JSON is written, parsed and read by key. Dump gives stable text with the shortest
 * numbers and refuses non-finite ones. Reading comes in two manners: the Get functions return a
 * fallback when a value is missing or unusable, while the Require functions throw a LoadError
 * naming the file, the key and the reason. Parse reports malformed text and numbers too large for
 * a double in the same way, unless the caller passes a list to collect those numbers. Tables of
 * cases drive the tests where one rule has many inputs.
 */
#include "engine/storage/Json.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using ::testing::AllOf;
using ::testing::HasSubstr;

// The value is a double, so float entries arrive widened, just as they do when stored in a JSON
// document.
struct FloatTextCase {
  double value;
  const char* text;
};

class JsonFloatText : public ::testing::TestWithParam<FloatTextCase> {};

// 0.1f widened to a double is about 0.10000000149, yet the text must be "0.1": a value that is
// exactly a float gets the shortest text that gives that float back.
TEST_P(JsonFloatText, IsShortestAndReadsBackAsTheSameFloat) {
  const FloatTextCase& c = GetParam();
  ordered_json doc;
  doc["v"] = c.value;

  std::optional<std::string> text = Json::Dump(doc);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, std::string("{\n  \"v\": ") + c.text + "\n}\n");

  // The type check is why whole values are written with ".0": "100" would parse as an integer. The
  // fallback of -1 is not in the table, so a failed read cannot pass for a good one.
  json back = Json::Parse(*text, "test");
  EXPECT_TRUE(back["v"].is_number_float()) << "a float must not come back as an integer";
  EXPECT_EQ(Json::GetFloat(back, "v", -1.0f), static_cast<float>(c.value));
}

// 0.1f and 0.1 are different doubles with the same text. 1.0 / 3.0 is not exactly a float, so it
// keeps the 16 digits a double needs.
INSTANTIATE_TEST_SUITE_P(Table, JsonFloatText,
                         ::testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{1.5, "1.5"},
                                           FloatTextCase{1e-7f, "1e-07"}, FloatTextCase{100.0f, "100.0"},
                                           FloatTextCase{3.4e38f, "3.4e+38"}, FloatTextCase{-0.25f, "-0.25"},
                                           FloatTextCase{0.1, "0.1"},
                                           FloatTextCase{1.0 / 3.0, "0.3333333333333333"},
                                           FloatTextCase{0.0, "0.0"}));

// "zeta" stays ahead of "alpha" because ordered_json keeps insertion order, where plain json would
// sort the keys. Empty containers stay on one line, quotes and line breaks are escaped, Korean
// text is written as it is, and the text ends with a newline.
TEST(JsonDump, KeepsKeyOrderIndentsAndEscapes) {
  ordered_json doc;
  doc["zeta"] = 1;
  doc["alpha"] = {{"list", {1, 2}}, {"empty", json::array()}, {"none", json::object()}};
  doc["name"] = "\"골드\"\n";

  EXPECT_EQ(Json::Dump(doc).value(),
            "{\n"
            "  \"zeta\": 1,\n"
            "  \"alpha\": {\n"
            "    \"list\": [\n"
            "      1,\n"
            "      2\n"
            "    ],\n"
            "    \"empty\": [],\n"
            "    \"none\": {}\n"
            "  },\n"
            "  \"name\": \"\\\"골드\\\"\\n\"\n"
            "}\n");
}

TEST(JsonDump, RefusesNonFiniteAndSaysWhere) {
  for (double bad :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    ordered_json doc;
    // The braces make an array, so the bad number sits at index 1 and the error path must read
    // player.stats[1].
    doc["player"]["stats"] = {1.0, bad};
    std::string error;

    EXPECT_EQ(Json::Dump(doc, &error), std::nullopt);
    EXPECT_THAT(error, AllOf(HasSubstr("player.stats[1]"), HasSubstr("not a finite number")));
  }
  // The value can also be the whole document, and the error string may be left out.
  EXPECT_EQ(Json::Dump(json(std::nan(""))), std::nullopt);
}

TEST(JsonDump, FiniteOrReplacesOnlyNonFinite) {
  EXPECT_EQ(Json::FiniteOr(2.5f, 0.0f), 2.5f);
  EXPECT_EQ(Json::FiniteOr(std::numeric_limits<float>::quiet_NaN(), 7.0f), 7.0f);
  EXPECT_EQ(Json::FiniteOr(-std::numeric_limits<double>::infinity(), 1.0), 1.0);
}

TEST(JsonLenient, FallsBackOnMissingOrWrongKind) {
  // "whole" is written as a float but has no fraction, so it reads as the int 3, while 2.5 does
  // not. "big" is above the int maximum of 2147483647, and "huge" is above the float maximum of
  // about 3.4e38; both give the fallback instead of a wrapped or infinite value.
  json obj = json::parse(R"({"f": 2.5, "i": 7, "whole": 3.0, "big": 10000000000, "s": "text", "b": true,
                             "a": [1, 2], "huge": 1e300})");

  EXPECT_EQ(Json::GetFloat(obj, "f", -1), 2.5f);
  EXPECT_EQ(Json::GetFloat(obj, "i", -1), 7.0f);
  EXPECT_EQ(Json::GetFloat(obj, "s", -1), -1.0f);
  EXPECT_EQ(Json::GetFloat(obj, "huge", -1), -1.0f);
  EXPECT_EQ(Json::GetFloat(obj, "missing", -1), -1.0f);

  EXPECT_EQ(Json::GetInt(obj, "i", -1), 7);
  EXPECT_EQ(Json::GetInt(obj, "whole", -1), 3);
  EXPECT_EQ(Json::GetInt(obj, "f", -1), -1);
  EXPECT_EQ(Json::GetInt(obj, "big", -1), -1);
  EXPECT_EQ(Json::GetInt(obj, "b", -1), -1);

  EXPECT_TRUE(Json::GetBool(obj, "b", false));
  EXPECT_TRUE(Json::GetBool(obj, "i", true));
  EXPECT_EQ(Json::GetString(obj, "s", "none"), "text");
  EXPECT_EQ(Json::GetString(obj, "f", "none"), "none");
  EXPECT_EQ(Json::GetArray(obj, "a").size(), 2u);
  EXPECT_TRUE(Json::GetArray(obj, "s").empty());

  // An array has no keys to look up, so the fallback comes back here too and nothing is thrown.
  json notAnObject = json::array({1});
  EXPECT_EQ(Json::GetInt(notAnObject, "i", 5), 5);
}

// One read that must throw, with the key and reason that make up its message. The name becomes
// part of the gtest name, so it may hold only letters, digits and underscores and must be unique
// in the table.
struct StrictCase {
  const char* name;
  std::function<void(const json&)> read;
  const char* key;
  const char* why;
};

class JsonStrict : public ::testing::TestWithParam<StrictCase> {};

// The whole message is compared, so a change of wording breaks these cases. FAIL returns from the
// test without throwing, so the catch below does not swallow it.
TEST_P(JsonStrict, ErrorNamesFileKeyAndReason) {
  const StrictCase& c = GetParam();
  json obj =
      json::parse(R"({"hp": "ten", "count": 2.5, "big": 10000000000, "flag": 1, "list": {}, "huge": 1e300})");
  try {
    c.read(obj);
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("enemies.json: key '") + c.key + "': " + c.why);
  }
}

// Must stay the same as the file name spelled out in the message JsonStrict expects.
constexpr const char* kFile = "enemies.json";

// Covers both the wrong kind and the right kind out of range. "count" serves twice: 2.5 is a
// number that is no int, and a number where a string is wanted. The flag of 1 shows that numbers
// are not taken for booleans.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonStrict,
    ::testing::Values(
        StrictCase{"FloatGotString", [](const json& o) { Json::RequireFloat(o, "hp", kFile); }, "hp",
                   "expected a number, got a string"},
        StrictCase{"FloatTooBig", [](const json& o) { Json::RequireFloat(o, "huge", kFile); }, "huge",
                   "1e+300 does not fit in a float"},
        StrictCase{"IntGotFraction", [](const json& o) { Json::RequireInt(o, "count", kFile); }, "count",
                   "expected an integer that fits in an int, got 2.5"},
        StrictCase{"IntTooBig", [](const json& o) { Json::RequireInt(o, "big", kFile); }, "big",
                   "expected an integer that fits in an int, got 10000000000"},
        StrictCase{"BoolGotNumber", [](const json& o) { Json::RequireBool(o, "flag", kFile); }, "flag",
                   "expected a boolean, got a number"},
        StrictCase{"StringGotNumber", [](const json& o) { Json::RequireString(o, "count", kFile); }, "count",
                   "expected a string, got a number"},
        StrictCase{"ArrayGotObject", [](const json& o) { Json::RequireArray(o, "list", kFile); }, "list",
                   "expected an array, got an object"},
        StrictCase{"ObjectGotString", [](const json& o) { Json::RequireObject(o, "hp", kFile); }, "hp",
                   "expected an object, got a string"},
        StrictCase{"Missing", [](const json& o) { Json::RequireFloat(o, "speed", kFile); }, "speed",
                   "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonStrictRead, ReturnsValuesAndNamesNonObjects) {
  json obj = json::parse(R"({"hp": 10, "speed": 1.25, "name": "slime", "boss": false, "drops": [1]})");
  EXPECT_EQ(Json::RequireInt(obj, "hp", kFile), 10);
  EXPECT_EQ(Json::RequireFloat(obj, "speed", kFile), 1.25f);
  EXPECT_EQ(Json::RequireString(obj, "name", kFile), "slime");
  EXPECT_FALSE(Json::RequireBool(obj, "boss", kFile));
  EXPECT_EQ(Json::RequireArray(obj, "drops", kFile).size(), 1u);

  EXPECT_THROW(
      {
        try {
          // The place passed in may be more than a file name, here an entry inside it. Since the
          // value holding the key is itself of the wrong kind, the message names that kind instead
          // of blaming the key.
          Json::RequireInt(json::array(), "hp", "enemies.json: entries[3]");
        } catch (const LoadError& e) {
          EXPECT_STREQ(e.what(),
                       "enemies.json: entries[3]: expected an object holding key 'hp', got an array");
          // Thrown on so that EXPECT_THROW sees it; without this the check would report that
          // nothing was thrown.
          throw;
        }
      },
      LoadError);
}

TEST(JsonParse, MalformedFileNamesFileLineAndReason) {
  test::TempDir temp;
  std::filesystem::path file = temp.WriteFile("w1.json", "{\n  \"a\": 1,\n  \"b\": }\n");
  try {
    Json::ParseFile(file);
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr("line 3, column 8"), HasSubstr("byte 20"),
                                HasSubstr("unexpected '}'")));
  }
}

// Empty text is an error, not a null document.
TEST(JsonParse, EmptyTextAndMissingFileAreLoadErrors) {
  test::TempDir temp;
  EXPECT_THROW(Json::Parse("", "empty.json"), LoadError);
  try {
    Json::ParseFile(temp.Path() / "absent.json");
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("absent.json"), HasSubstr("No such file")));
  }
}

// A number beyond a double is a load error like any other bad value: the file, the key down to it, the reason.
struct OverflowCase {
  // The key is the full path to the number, with indexes counted from 0; the place is where the
  // number begins, with lines and columns counted from 1.
  const char* name;
  std::string text;
  const char* key;
  const char* place;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of OverflowCase.
// Failures then show the case name instead of a dump of the struct's bytes.
void PrintTo(const OverflowCase& c, std::ostream* out) { *out << c.name; }

class JsonOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(JsonOverflow, IsALoadErrorNamingTheKey) {
  try {
    Json::Parse(GetParam().text, "stages.json");
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    // The quotes on both sides of the key make the match exact, so a longer path ending in the
    // same name does not pass.
    EXPECT_THAT(e.what(), AllOf(HasSubstr("stages.json: key '"), HasSubstr(std::string("'") + GetParam().key + "'"),
                                HasSubstr("beyond the range of a number"), HasSubstr(GetParam().place)));
  }
}

// In "Key" the column points at the minus sign, the 18th character. "AfterNestedValues" closes two
// arrays and an object before reaching "c", so leftover path parts or a wrong index would spoil
// "c[1]". "LongInteger" has 401 digits and no exponent: integers can overflow a double too.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonOverflow,
    ::testing::Values(OverflowCase{"TopLevel", "1e400", "(top level)", "line 1, column 1"},
                      OverflowCase{"Key", "{\"a\": 1, \"huge\": -1e400}", "huge", "column 18"},
                      OverflowCase{"Nested",
                                   "{\"stages\": [{}, {\"roundData\": [1, 2,\n  {\"monsterGold\": 1e999}]}]}",
                                   "stages[1].roundData[2].monsterGold", "line 2, column 19"},
                      OverflowCase{"AfterNestedValues", "{\"a\": [[1], {\"b\": [2]}], \"c\": [3, 1e400]}", "c[1]",
                                   "column 35"},
                      OverflowCase{"LongInteger", "{\"n\": 1" + std::string(400, '0') + "}", "n",
                                   "column 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Passing a list turns the error into a null at the same place, so the 3 after the bad number
// keeps its index. The list follows document order and keeps the number's original text, which the
// null no longer holds.
TEST(JsonOverflow, CanBeReadAsNullAndListedInstead) {
  std::vector<Json::OutOfRangeNumber> outOfRange;
  const json doc = Json::Parse(R"({"keep": 0.5, "huge": 1e400, "list": [1, -1e500, 3]})", "s.json", &outOfRange);
  EXPECT_EQ(doc["keep"], 0.5);
  EXPECT_TRUE(doc["huge"].is_null());
  EXPECT_EQ(doc["list"], json::parse("[1, null, 3]"));
  ASSERT_EQ(outOfRange.size(), 2u);
  EXPECT_EQ(outOfRange[0].key, "huge");
  EXPECT_EQ(outOfRange[0].text, "1e400");
  EXPECT_EQ(outOfRange[1].key, "list[1]");
  EXPECT_EQ(outOfRange[1].text, "-1e500");
}

// Range decides, not precision: -3.4e38 has no exact float but is rounded and accepted, while 1e39
// is above the maximum of about 3.4028e38. NaN is refused as well, and the lenient GetFloat
// answers an out-of-range value with its fallback.
TEST(JsonToFloat, RefusesWhatAFloatCannotHold) {
  EXPECT_EQ(Json::ToFloat(1.5), 1.5f);
  EXPECT_EQ(Json::ToFloat(-3.4e38), -3.4e38f);
  EXPECT_EQ(Json::ToFloat(1e39), std::nullopt);
  EXPECT_EQ(Json::ToFloat(-1e300), std::nullopt);
  EXPECT_EQ(Json::ToFloat(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(Json::GetFloat(json::parse(R"({"x": 1e300})"), "x", 7), 7);
}

}  // namespace
}  // namespace engine
