// The gold a kill pays: the popup, the pickups flying to the counter, the credit and its sounds; and the number
// text the battle prints with.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "BattleField.h"
#include "game/battle/Gold.h"
#include "game/scene_services/AudioObject.h"
#include "game/shared/FormatNumber.h"

namespace test {
namespace {

using game::Enemy;
using game::EnemyType;

// Kills enemies of a chosen worth and follows the payment: the popup that appears with the kill,
// the pooled pickups that jump out and chase the counter, and the total that changes 0.8 seconds
// later. Tests step frame by frame because pickups and sounds come one after another and objects
// return to their pools. The closing tests cover the limits of the total and the shared number
// text.
class GoldTest : public BattleField {
 protected:
  GoldTest() { HoldFire(); }

  std::string Label() const { return Gold().goldText->text; }
  std::string PopupText() const {
    engine::GameObject& anchor = *Gold().uiPos;
    if (anchor.childCount() == 0) return "";
    // The last child is the newest popup. With no popup the result is an empty text, so a
    // comparison fails instead of reaching for a child that isn't there.
    return anchor.child(anchor.childCount() - 1).GetComponentInChildren<engine::Text>()->text;
  }
  // Counts the sounds of a name as they start, frame by frame.
  struct SoundCounter {
    BattleField& field;
    std::string name;
    std::set<engine::GameObject*> playing;
    int started = 0;
    // Needs a call after every frame: it compares the objects playing now with those of the last
    // look, so a sound that came and went in between is missed.
    void Look() {
      std::set<engine::GameObject*> now;
      for (engine::GameObject* o : field.HandedOut("AudioObject"))
        if (auto* sound = o->GetComponent<game::AudioObject>(); sound && sound->clip && sound->clip->name() == name)
          now.insert(o);
      // Adds 1 for an object that wasn't playing at the last look. If A played before and A and B
      // play now, the count grows by 1.
      for (engine::GameObject* o : now) started += !playing.count(o);
      playing = std::move(now);
    }
  };
  // Kills an enemy worth `gold` where it stands.
  Enemy& Kill(int gold, glm::vec3 at = WaveSpot({1, 0}, 20)) {
    Enemy& enemy = Place(EnemyType::SmallDistance, at);
    // Set before the blow, because the payment is made inside TakeDamage. The enemy returned is
    // already dead and is destroyed at the end of the frame.
    enemy.goldReward = gold;
    enemy.TakeDamage(enemy.currentHp);
    return enemy;
  }
};

TEST_F(GoldTest, AKillWorth25ShowsThePopupAtOnceAndCreditsAfterEightTenthsWithFivePickupsAndFiveSounds) {
  ASSERT_EQ(Label(), "50");
  SoundCounter gold{*this, "골드"};
  Kill(25);
  EXPECT_EQ(PopupText(), "Gold +25");
  EXPECT_EQ(HandedOut("Gold").size(), 1u) << "the first pickup leaves at once";
  size_t pickups = 1;
  for (int frame = 1; frame <= 90; ++frame) {
    Frames(1);
    gold.Look();
    // Keeps the most pickups out at one time, so 5 also means that none was back in its pool
    // before the last one left.
    pickups = std::max(pickups, HandedOut("Gold").size());
    // 0.8 seconds are 48 frames. Looking at 47 and 49 leaves the frame in between open to
    // rounding.
    if (frame == 47) {
      EXPECT_EQ(Label(), "50") << "the old total for 0.8 s";
      EXPECT_EQ(gold.started, 0);
    }
    if (frame == 49) {
      EXPECT_EQ(Label(), "75");
    }
  }
  EXPECT_EQ(Gold().currentGold, 75);
  EXPECT_EQ(pickups, 5u);
  EXPECT_EQ(gold.started, 5);
  Seconds(0.2);
  EXPECT_EQ(Gold().uiPos->childCount(), 0u) << "the popup is gone a second after the kill";
}

TEST_F(GoldTest, ARewardOfZeroStillShowsItsPopupPickupsAndSounds) {
  SoundCounter gold{*this, "골드"};
  Kill(0);
  EXPECT_EQ(PopupText(), "Gold +0");
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    gold.Look();
  }
  EXPECT_EQ(gold.started, 5);
  EXPECT_EQ(Gold().currentGold, 50);
}

TEST_F(GoldTest, PickupsJumpOutOfTheKillThenChaseTheCounterShrinking) {
  const glm::vec3 at = WaveSpot({1, 0}, 20);
  Kill(10, at);
  engine::GameObject* pickup = HandedOut("Gold").at(0);
  const game::Gold& coin = *pickup->GetComponent<game::Gold>();
  EXPECT_EQ(pickup->transform().localScale(), glm::vec3(2));
  EXPECT_TRUE(coin.jumping());
  EXPECT_EQ(coin.chased(), Game().goldUIPos.get());
  // 12 frames are 0.2 seconds, the middle of the 0.4 second jump.
  Frames(12);
  const float jumped = glm::distance(pickup->transform().position(), at);
  EXPECT_GT(jumped, 0.2f);
  EXPECT_LT(jumped, 2 + 0.8f + 0.5f + 0.1f) << "within reach of the jump";
  Frames(12);
  EXPECT_FALSE(coin.jumping()) << "0.4 s of jump";
  const glm::vec3 counter = Game().goldUIPos->transform().position();
  const float before = glm::distance(pickup->transform().position(), counter);
  Frames(20);
  // Within 20 frames, a third of a second, more than nine tenths of the way must be covered.
  EXPECT_LT(glm::distance(pickup->transform().position(), counter), before * 0.1f);
  EXPECT_LT(pickup->transform().localScale().x, 0.3f);
}

TEST_F(GoldTest, WithoutTheCounterAnchorAPickupWarnsAndStaysWhereItsJumpLanded) {
  // Cleared before the kill, since the first pickup leaves with it and looks for the anchor then.
  Game().goldUIPos = {};
  Kill(10);
  engine::GameObject* pickup = HandedOut("Gold").at(0);
  EXPECT_EQ(Logged("Gold: GameManager 또는 goldUIPos가 없습니다!"), 1u);
  // Half a second outlasts the jump, so any later movement would be a chase.
  Frames(30);
  const glm::vec3 landed = pickup->transform().position();
  Frames(20);
  EXPECT_EQ(pickup->transform().position(), landed);
}

TEST_F(GoldTest, TheTotalStopsAtTheLargest32BitValueInsteadOfWrappingAround) {
  // 25 more would pass the limit by 20, and signed overflow is undefined in C++, so the sum has to
  // be held back before it is made.
  Gold().currentGold = INT_MAX - 5;
  Kill(25);
  Seconds(0.85);
  EXPECT_EQ(Gold().currentGold, INT_MAX);
  EXPECT_EQ(Label(), game::FormatNumber(float(INT_MAX)));
  // The sum would be 4 below the smallest value and is held there; the next line is an ordinary
  // subtraction.
  EXPECT_EQ(game::GoldManager::SaturatingAdd(INT_MIN + 1, -5), INT_MIN);
  EXPECT_EQ(game::GoldManager::SaturatingAdd(40, -15), 25);
}

TEST(BattleNumberText, EveryHolderPrintsTheSameWay) {
  struct Case {
    float value;
    const char* text;
  };
  // The letter is picked before rounding, so 999999 is divided by 1000 and prints as 1000.0a, not
  // 1.0b. Past h, which stands for 1e24, there are no more letters, and 1e30 keeps a long number
  // in front.
  const Case cases[] = {
      {0, "0"},         {999, "999"},         {999.4f, "999"},     {1000, "1.0a"},   {1500, "1.5a"},
      {12345, "12.3a"}, {999999, "1000.0a"},  {1.5e6f, "1.5b"},    {2e6f, "2.0b"},   {-12, "-12"},
      {2e24f, "2.0h"},  {1e30f, "1000000.0h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(game::GoldManager::FormatNumber(c.value), c.text);
    EXPECT_EQ(game::Player::FormatNumber(c.value), c.text);
    EXPECT_EQ(game::GameManager::FormatNumber(c.value), c.text);
  }
}

}  // namespace
}  // namespace test
