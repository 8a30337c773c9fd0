/*
 * Writes stage lists as JSON into a temporary folder and loads them with StageAssets::Load. One
 * well-formed list has to come back with its values in place; each faulty one has to throw
 * engine::LoadError with a message that names both the file and the spot. The stage texts are
 * assembled by Stage, with kRound as the sound round to put into them.
 */
#include "game/game_flow/StageAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "engine/core/LoadError.h"

namespace game {
namespace {

const char* const kRound = R"({"savepath": "Stages/s1r1", "monsterHpMultiplier": 1, "monsterMultiplier": 1,
                               "monsterGold": 10})";

// The arguments are the bare insides of three JSON arrays, with commas between elements but no
// brackets. mergeItemMaxLevel is fixed at 5, which the case with too many level weights counts on.
std::string Stage(const std::string& rounds, const std::string& kinds, const std::string& levels) {
  return R"({"mergeItemMaxLevel": 5, "roundData": [)" + rounds + R"(], "mergeItemProbabilityData": [)" + kinds +
         R"(], "mergeLevelProbability": [)" + levels + "]}";
}

TEST(StageAssets, ReadsAWellFormedStage) {
  test::TempFolder folder;
  const auto file = folder.Write("stages.json", R"({"stages": [)" +
                                                    Stage(kRound, R"({"mergeItem": 5, "mergeItemProbability": 7})",
                                                          "60, 40") +
                                                    "]}");
  const std::vector<RoundData> stages = StageAssets::Load(file);
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].mergeItemMaxLevel, 5);
  ASSERT_EQ(stages[0].roundData.size(), 1u);
  EXPECT_EQ(stages[0].roundData[0].monsterGold, 10);
  // Kind 5 in the text is BossShield in the enum, so its weight is found under that name.
  EXPECT_EQ(stages[0].WeightOf(MergeItemType::BossShield), 7);
  EXPECT_EQ(stages[0].mergeLevelProbability, (std::vector<int>{60, 40}));
}

TEST(StageAssets, RejectsAuthoringErrorsNamingTheFileAndThePlace) {
  struct Case {
    const char* what;
    std::string text;
    // The part of the message that gives the place; indices count from 0, so the second stage is
    // stages[1].
    const char* mentions;
  };
  const Case cases[] = {
      {"no stages", R"({"stages": []})", "'stages'"},
      {"a stage without rounds",
       R"({"stages": [)" + Stage(kRound, "", "100") + "," + Stage("", "", "100") + "]}", "stages[1]"},
      {"a negative kind weight",
       R"({"stages": [)" + Stage(kRound, R"({"mergeItem": 0, "mergeItemProbability": -1})", "100") + "]}",
       "mergeItemProbability"},
      {"a negative level weight", R"({"stages": [)" + Stage(kRound, "", "90, -10") + "]}",
       "mergeLevelProbability[1]"},
      // 2^32 + 1 once read as 1.
      {"a level weight beyond an int", R"({"stages": [)" + Stage(kRound, "", "90, 4294967297") + "]}",
       "stages[0].mergeLevelProbability[1]: expected an integer that fits in an int"},
      {"a fractional level weight", R"({"stages": [)" + Stage(kRound, "", "90, 2.5") + "]}",
       "mergeLevelProbability[1]"},
      // The stage caps equipment at 5 and the boss shield stops at 4: a sixth weight sells level 6.
      {"more level weights than the highest cap",
       R"({"stages": [)" + Stage(kRound, "", "1") + "," + Stage(kRound, "", "50, 20, 10, 10, 5, 5") + "]}",
       "stages[1]: key 'mergeLevelProbability': 6 weights reach level 6, above the highest cap of the stage (5)"},
      {"a number beyond a double", R"({"stages": [)" + Stage(kRound, "", "90, 1e400") + "]}",
       "key 'stages[0].mergeLevelProbability[1]': 1e400 is beyond the range of a number"},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const auto file = folder.Write("stages.json", c.text);
    try {
      StageAssets::Load(file);
      // Reached just when Load returns normally. An exception of another type is not caught here
      // and fails the test by itself.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const engine::LoadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("stages.json"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
}  // namespace game
