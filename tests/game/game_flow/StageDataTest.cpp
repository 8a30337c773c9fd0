/*
 * Checks how a wave's JSON text becomes a StageData and back, and how a savepath maps to a
 * resource name. FromText is lenient about what is absent and strict about what has the wrong
 * type: missing keys read as zero, while a malformed value gives nullopt and a reason in the
 * caller's error string. ToText is held to a fixed layout and to a round trip without loss.
 */
#include "game/game_flow/StageData.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(StageData, AbsentOrEmptyEnemiesGiveAWaveOfNone) {
  // A null list counts as an absent one, and the unknown key beside it is ignored.
  for (const char* text : {"{}", R"({"enemies": []})", R"({"enemies": null, "note": 3})"}) {
    std::string error;
    auto wave = StageData::FromText(text, "w.json", &error);
    ASSERT_TRUE(wave.has_value()) << text << ": " << error;
    EXPECT_TRUE(wave->enemies.empty()) << text;
  }
}

// Kind 0 is MediumRange, so an empty entry is a MediumRange enemy at the origin, not an error; a
// position with y alone keeps x at 0.
TEST(StageData, AbsentKeysOfAnEntryReadAsZero) {
  auto wave = StageData::FromText(R"({"enemies": [{}, {"enemyType": 4}, {"position": {"y": -1.25}}]})", "w.json");
  ASSERT_TRUE(wave.has_value());
  ASSERT_EQ(wave->enemies.size(), 3u);
  EXPECT_EQ(wave->enemies[0], (EnemyData{EnemyType::MediumRange, {0, 0}}));
  EXPECT_EQ(wave->enemies[1], (EnemyData{EnemyType::SmallRange, {0, 0}}));
  EXPECT_EQ(wave->enemies[2], (EnemyData{EnemyType::MediumRange, {0, -1.25f}}));
}

TEST(StageData, AKindNoEnemyAnswersIsKeptSoItStillCountsInTheWave) {
  auto wave = StageData::FromText(R"({"enemies": [{"enemyType": 42, "position": {"x": 1, "y": 2}}]})", "w.json");
  ASSERT_TRUE(wave.has_value());
  ASSERT_EQ(wave->enemies.size(), 1u);
  EXPECT_EQ(int(wave->enemies[0].enemyType), 42);
  EXPECT_FALSE(IsValidEnemyType(int(wave->enemies[0].enemyType)));
}

// 1.5 is refused and not rounded to a kind. 1e300 is a valid double but far beyond a float, whose
// largest value is about 3.4e38.
TEST(StageData, BadTextGivesNulloptWithAReasonNamingThePlace) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "w7.json"},
      {R"({"enemies": [{"enemyType": 1,}]})", "w7.json"},
      {"[1, 2]", "top level"},
      {R"({"enemies": {"enemyType": 1}})", "enemies"},
      {R"({"enemies": [{"enemyType": 1}, 5]})", "enemies[1]"},
      {R"({"enemies": [{"enemyType": "Boss1"}]})", "enemies[0].enemyType"},
      {R"({"enemies": [{"enemyType": 1.5}]})", "enemies[0].enemyType"},
      {R"({"enemies": [{"position": [1, 2]}]})", "enemies[0].position"},
      {R"({"enemies": [{"position": {"x": "left"}}]})", "enemies[0].position.x"},
      {R"({"enemies": [{"position": {"y": 1e300}}]})", "enemies[0].position.y"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the one before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(StageData::FromText(c.text, "w7.json", &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find("w7.json"), std::string::npos) << error;
  }
}

TEST(StageData, WrittenTextReadsBackEqual) {
  StageData wave;
  // -2.95, 0.35 and 0.1 have no exact binary form, so equality holds only if the text carries
  // enough digits to give back the same float. The kind 17 is a bare cast that must survive as its
  // number.
  wave.enemies = {{EnemyType::Boss1, {0, 0}},
                  {EnemyType::VerySmallRange, {-2.95f, 0.35f}},
                  {EnemyType::MediumDistance, {3, -1.5f}},
                  {EnemyType(17), {0.1f, 1}}};
  std::string error;
  auto text = wave.ToText(&error);
  ASSERT_TRUE(text.has_value()) << error;
  auto back = StageData::FromText(*text, "round trip", &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, wave);
}

TEST(StageData, WritesTheIndentedFormWithKindsAsIntegers) {
  StageData wave;
  wave.enemies = {{EnemyType::SmallDistance, {0.5f, -1}}};
  EXPECT_EQ(wave.ToText().value_or(""),
            "{\n"
            "  \"enemies\": [\n"
            "    {\n"
            "      \"enemyType\": 1,\n"
            "      \"position\": {\n"
            "        \"x\": 0.5,\n"
            "        \"y\": -1.0\n"
            "      }\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(StageData{}.ToText().value_or(""), "{\n  \"enemies\": []\n}\n");
}

// Folders go, with either kind of slash, and so does .json; an earlier dot stays part of the name,
// so boss.v2.json gives boss.v2.
TEST(StageData, SavepathSelectsTheResourceByItsBareName) {
  struct Case {
    const char* savepath;
    const char* resource;
  };
  const Case cases[] = {
      {"Assets/Resources/Stages/s1r1.json", "Stages/s1r1"},
      {"s1r1", "Stages/s1r1"},
      {"Stages/s1r1", "Stages/s1r1"},
      {"C:\\levels\\s3r2.json", "Stages/s3r2"},
      {"boss.v2.json", "Stages/boss.v2"},
      {"", "Stages/"},
  };
  for (const Case& c : cases) EXPECT_EQ(StageData::ResourceName(c.savepath), c.resource) << c.savepath;
}

}  // namespace
}  // namespace game
