// The authored campaign in data/: every stage must be playable to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/HeadlessDriver.h"
#include "engine/storage/TextResources.h"
#include "game/game_flow/StageAssets.h"
#include "game/game_flow/StageData.h"

namespace game {
namespace {

// Stage and round count from 1, as the messages print them. The data stays empty when the wave
// could not be loaded.
struct Wave {
  int stage;
  int round;
  std::string savepath;
  StageData data;
};

class CampaignData : public ::testing::Test {
 protected:
  // This runs once for the whole suite, so the campaign is read a single time and the tests share
  // the static results, which they must not change.
  static void SetUpTestSuite() {
    const auto dataDir = test::HeadlessDriver::SourceDataDir();
    stages_ = StageAssets::Load(dataDir / "stages.json");
    const engine::TextResources resources(dataDir);
    for (size_t s = 0; s < stages_.size(); ++s) {
      for (size_t r = 0; r < stages_[s].roundData.size(); ++r) {
        const std::string& savepath = stages_[s].roundData[r].savepath;
        Wave wave{int(s) + 1, int(r) + 1, savepath, {}};
        const std::string name = StageData::ResourceName(savepath);
        const auto text = resources.Load(name);
        std::string error;
        // A missing resource gives nullopt without parsing, so the error text is filled only for a
        // file that was found and rejected. The branches below test for the missing text first for
        // that reason.
        const auto data = text ? StageData::FromText(*text, name, &error) : std::nullopt;
        if (!text) problems_.push_back(Where(wave) + ": no resource " + name);
        else if (!data) problems_.push_back(Where(wave) + ": " + error);
        else wave.data = *data;
        // Waves that failed to load are kept too, with no enemies, so they also fail the check for
        // at least one enemy. The wave is moved from here, so it has to be described in a message
        // before this line.
        waves_.push_back(std::move(wave));
      }
    }
  }

  static std::string Where(const Wave& wave) {
    return "stage " + std::to_string(wave.stage) + " round " + std::to_string(wave.round) + " (" + wave.savepath +
           ")";
  }

  static inline std::vector<RoundData> stages_;
  static inline std::vector<Wave> waves_;
  static inline std::vector<std::string> problems_;
};

TEST_F(CampaignData, EveryRoundNamesAWaveFileThatParses) {
  ASSERT_FALSE(waves_.empty());
  for (const std::string& problem : problems_) ADD_FAILURE() << problem;
}

// A round whose wave creates no enemy never ends.
TEST_F(CampaignData, EveryWaveSpawnsAtLeastOneEnemy) {
  for (const Wave& wave : waves_) {
    int spawning = 0;
    // Each valid type adds 1 and each invalid one 0, so a wave made up only of invalid types
    // counts as empty.
    for (const EnemyData& enemy : wave.data.enemies) spawning += IsValidEnemyType(int(enemy.enemyType));
    EXPECT_GT(spawning, 0) << Where(wave);
  }
}

TEST_F(CampaignData, AtLeastTwentyStagesOfFiveRounds) {
  EXPECT_GE(stages_.size(), 20u);
  for (size_t s = 0; s < stages_.size(); ++s) EXPECT_EQ(stages_[s].roundData.size(), 5u) << "stage " << s + 1;
}

TEST_F(CampaignData, TheBossComesInTheLastRoundOfEveryFifthStageAndNowhereElse) {
  for (const Wave& wave : waves_) {
    int bosses = 0;
    for (const EnemyData& enemy : wave.data.enemies) bosses += enemy.enemyType == EnemyType::Boss1;
    // Stage 10 round 5 is a boss round, while stage 10 round 4 and stage 9 round 5 are not.
    const bool bossRound = wave.stage % 5 == 0 && wave.round == 5;
    EXPECT_EQ(bosses, bossRound ? 1 : 0) << Where(wave);
  }
}

// An enemy stops 5 units from the turret at the origin; it stands at (x, y + 1.5) across the depth axis, so an
// offset of 5 or more would leave it walking forever without attacking or being cleared.
TEST_F(CampaignData, EveryEnemyStandsWithinReachOfTheTurret) {
  for (const Wave& wave : waves_) {
    for (size_t i = 0; i < wave.data.enemies.size(); ++i) {
      const glm::vec2 p = wave.data.enemies[i].position;
      EXPECT_TRUE(p.x >= -3 && p.x <= 3 && p.y >= -1.5f && p.y <= 1) << Where(wave) << " enemies[" << i << "] at ("
                                                                       << p.x << ", " << p.y << ")";
      // The farthest corner of the box above is (3, 1), which gives hypot(3, 2.5) = 3.9. That
      // stays under 4 and so a full unit inside the stopping distance of 5.
      EXPECT_LT(std::hypot(p.x, p.y + 1.5f), 4.0f) << Where(wave) << " enemies[" << i << "]";
    }
  }
}

// The chance panel prints a kind's weight with "%", and a purchase above a usable kind's cap (3) would get the
// level-1 ability.
TEST_F(CampaignData, PurchaseWeightsReadAsPercentsAndStayWithinTheUsableCaps) {
  for (size_t s = 0; s < stages_.size(); ++s) {
    int kinds = 0;
    for (const auto& entry : stages_[s].mergeItemProbabilityData) kinds += entry.mergeItemProbability;
    int levels = 0;
    // Each entry is the weight of one level, so the size checked below is the highest level that
    // can be bought.
    for (int weight : stages_[s].mergeLevelProbability) levels += weight;
    EXPECT_EQ(kinds, 100) << "stage " << s + 1;
    EXPECT_EQ(levels, 100) << "stage " << s + 1;
    EXPECT_LE(stages_[s].mergeLevelProbability.size(), 3u) << "stage " << s + 1;
  }
}

TEST_F(CampaignData, CapsRiseAndBossShieldsAreSoldFromTheFirstBossStage) {
  ASSERT_GE(stages_.size(), 20u);
  EXPECT_EQ(stages_.front().mergeItemMaxLevel, 5);
  EXPECT_GE(stages_.back().mergeItemMaxLevel, 10);
  // Starting at 1 gives each stage a predecessor. Equal values pass, so a cap or multiplier may
  // stay level but never drop, and only the first round's multiplier is compared.
  for (size_t s = 1; s < stages_.size(); ++s) {
    EXPECT_GE(stages_[s].mergeItemMaxLevel, stages_[s - 1].mergeItemMaxLevel) << "stage " << s + 1;
    EXPECT_GE(stages_[s].roundData[0].monsterHpMultiplier, stages_[s - 1].roundData[0].monsterHpMultiplier)
        << "stage " << s + 1;
  }
  for (size_t s = 0; s < stages_.size(); ++s) {
    const int shield = stages_[s].WeightOf(MergeItemType::BossShield);
    // The index counts from 0, so stages 1 to 4 must have no weight for the shield, and stage 5
    // and later must have some.
    if (s + 1 < 5) EXPECT_EQ(shield, 0) << "stage " << s + 1;
    else EXPECT_GT(shield, 0) << "stage " << s + 1;
  }
}

}  // namespace
}  // namespace game
