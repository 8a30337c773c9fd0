// Items used by dropping them on the battle field: the bomb's marks and strike, the attack-speed potion, the heal
// and the boss shield; a used item is off the board at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BoardFixture.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/save/SaveManager.h"

namespace test {
namespace {

using game::Enemy;
using game::MergeItem;
using K = game::MergeItemType;

// Over the battle field, well above the board.
constexpr RefPoint kBattlefield{540, 620};

// Every test drives real pointer gestures against enemies it spawned itself, so a loss of health
// can be traced to the dropped item. The accessors dereference the game's singletons on each call
// and hold nothing, so they need the loaded scene that SetUp provides.
class ItemUse : public BoardTest {
 protected:
  void SetUp() override {
    Load();
    // No waves: each test sets up its own enemies.
    stageManager().StopAllRoutines();
    // The manager is switched off as well as its routines stopped, so neither path can add enemies
    // while a test counts marks or hits.
    stageManager().SetEnabled(false);
    for (const auto& enemy : stageManager().enemys)
      if (enemy) driver.world().Destroy(enemy->gameObject());
    // Destroying the objects does not empty these lists here, so both are cleared by hand. A
    // leftover entry would stand beside the enemies a test spawns.
    stageManager().enemys.clear();
    stageManager().spawnedEnemies.clear();
    driver.Seconds(1);
  }

  game::StageManager& stageManager() const { return *game::StageManager::instance; }
  game::GameManager& game() const { return *game::GameManager::instance; }
  game::Player& turret() const { return *game().playerScript; }

  // Puts one enemy into the stage manager's list, which SetUp left empty. It also silences the
  // turret for the rest of the test, so a test that measures the attack rate must not call it.
  Enemy& Spawn(glm::vec3 at) {
    Enemy* enemy = stageManager().factory->CreateEnemy(game::EnemyType::MediumRange, at, glm::quat(1, 0, 0, 0));
    EXPECT_NE(enemy, nullptr);
    // Maximum and current health are set together so the enemy starts full. The tests compare
    // against the literal 5000, so a change here has to be made there too.
    enemy->maxHp = enemy->currentHp = 5000;
    stageManager().enemys.emplace_back(enemy);
    turret().attackCooldown = 0;  // only the bomb hurts them
    return *enemy;
  }
  // Seven enemies along the lane; they stand still so the nearest stay the nearest.
  std::vector<Enemy*> SevenEnemies() {
    std::vector<Enemy*> enemies;
    // The x position cycles through -2, 0 and 2 while z grows by 4 from 12 to 36. For i = 4 that
    // gives x = 0 and z = 28.
    for (int i = 0; i < 7; ++i) enemies.push_back(&Spawn({float(i % 3) * 2 - 2, 1.5f, 12 + 4.f * float(i)}));
    // The enemies get one enabled frame before they are frozen. Tests that spawn a single enemy
    // keep the same order.
    driver.Frames(1);
    for (Enemy* e : enemies) e->SetEnabled(false);
    return enemies;
  }
  static bool Marked(const Enemy& e) { return e.aiminIndicator->activeSelf(); }
  static int MarkCount(const std::vector<Enemy*>& enemies) {
    return int(std::count_if(enemies.begin(), enemies.end(), [](const Enemy* e) { return Marked(*e); }));
  }
  // A bomb picked up and held over the battle field, its five marks up; the pointer stays down.
  void HoldBombOverTheField(const std::vector<Enemy*>& enemies) {
    MergeItem& bomb = Place(K::Boom, 1, {0, 0});
    Settle();
    driver.Press(At(bomb));
    driver.MoveTo(FieldPoint({0, 100}));
    driver.MoveTo(kBattlefield);
    // One mark appears at once and the second about 0.05 s later, so five need roughly 0.2 s; 0.3
    // s leaves some slack.
    driver.Seconds(0.3);
    // A fatal assertion in a helper only returns from the helper. Callers therefore wrap the call
    // in ASSERT_NO_FATAL_FAILURE, or the test would run on without its five marks.
    ASSERT_EQ(MarkCount(enemies), 5);
  }
  // Two seconds on: no enemy marked, none hit, the bomb still on the board.
  void ExpectTheBombUnused(const std::vector<Enemy*>& enemies) {
    // A used bomb has struck all its targets about 1.45 s after the drop, so two seconds would
    // reveal one that went off by mistake.
    driver.Seconds(2);
    EXPECT_EQ(MarkCount(enemies), 0);
    for (const Enemy* e : enemies) EXPECT_FLOAT_EQ(e->currentHp, 5000) << "nothing went off";
    EXPECT_EQ(Items().size(), 1u);
  }

  // The enemies by distance from a world point, nearest first.
  static std::vector<Enemy*> ByDistance(std::vector<Enemy*> enemies, glm::vec3 from) {
    // The list is taken by value, so the caller keeps its own order. Enemies at equal distance
    // would come out in no fixed order.
    std::sort(enemies.begin(), enemies.end(), [&](const Enemy* a, const Enemy* b) {
      return glm::distance(from, a->transform().position()) < glm::distance(from, b->transform().position());
    });
    return enemies;
  }
  glm::vec3 WorldOf(RefPoint p) const {
    const auto& s = driver.world().screen;
    return game().canvas->ScreenToWorld({p.x * float(s.width) / 1080.f, p.y * float(s.height) / 1920.f});
  }
  std::string CountText() const { return driver.Text("Canvas/Board/CountBox/MergeItemCountText"); }
  // Does nothing unless MD_SHOT_DIR is set. When it is set, a picture that cannot be written fails
  // the test with the driver's error text.
  void Shot(const char* name) {
    if (const char* dir = std::getenv("MD_SHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / name, &error)) << error;
    }
  }
};

TEST_F(ItemUse, AHeldBombMarksTheFiveNearestOneByOneAndBackOverTheBoardTheMarksGo) {
  const std::vector<Enemy*> enemies = SevenEnemies();
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  Settle();
  driver.Press(At(bomb));
  driver.MoveTo(FieldPoint({0, 100}));
  driver.MoveTo(kBattlefield);
  // The order is worked out only now because distance is measured from the bomb itself, which has
  // moved with the pointer.
  const std::vector<Enemy*> nearest = ByDistance(enemies, bomb.transform().position());
  EXPECT_EQ(MarkCount(enemies), 1);
  EXPECT_TRUE(Marked(*nearest[0])) << "nearest first";
  driver.Seconds(0.05);
  EXPECT_EQ(MarkCount(enemies), 2);
  EXPECT_TRUE(Marked(*nearest[1]));
  driver.Seconds(0.3);
  EXPECT_EQ(MarkCount(enemies), 5);
  // Ranks 0 to 4 must be marked and ranks 5 and 6 must not, so a sixth mark fails as surely as a
  // missing one.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Marked(*nearest[i]), i < 5) << i;
  EXPECT_EQ(bomb.targetedEnemies.size(), 5u);
  Shot("bomb-marks.png");

  driver.MoveTo(FieldPoint({0, 0}));
  EXPECT_EQ(MarkCount(enemies), 0) << "all at once";
  EXPECT_TRUE(bomb.targetedEnemies.empty());
  // This is the same point as before, so the order in nearest still holds.
  driver.MoveTo(kBattlefield);
  EXPECT_EQ(MarkCount(enemies), 1) << "marking starts anew from the nearest";
  EXPECT_TRUE(Marked(*nearest[0]));
  // The bomb goes back over the board before the release, so the test ends without using it.
  driver.MoveTo(FieldPoint({0, 0}));
  driver.Release();
}

TEST_F(ItemUse, ADroppedBombStrikesTheFiveNearestApartAndIsGoneFromTheBoardAndTheSave) {
  const std::vector<Enemy*> enemies = SevenEnemies();
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  MergeItem& other = Place(K::HP, 1, {-300, 0});
  Settle();
  // Copied before the drop, because the bomb no longer exists when the damage is compared.
  const float damage = bomb.ability;
  EXPECT_FLOAT_EQ(damage, turret().attackPower) << "a level-1 bomb deals the turret's attack power";
  driver.Drag(At(bomb), kBattlefield);
  // The reference is still good here: a used bomb leaves the item list at once, but its object
  // lives on until the last strike.
  const std::vector<Enemy*> nearest = ByDistance(enemies, bomb.transform().position());
  EXPECT_EQ(Items(), std::vector<MergeItem*>{&other}) << "off the board the moment it is used";
  EXPECT_EQ(CountText(), "1/" + std::to_string(board().maxMergeItemCount));
  EXPECT_FALSE(bomb.GetComponent<engine::Image>()->enabled());
  game::SaveManager::instance->SavePlayerData();
  EXPECT_EQ(game::SaveManager::instance->Load().fieldItems.size(), 1u) << "the bomb going off is not saved";

  // Frame by frame: when each enemy is hit.
  std::map<const Enemy*, int> hitFrame;
  // The plain reference dangles once the bomb is destroyed; the handle can still be asked whether
  // the object exists.
  const engine::Handle<MergeItem> bombLeft(&bomb);
  int frame = 0;
  // Only five hits are expected, so the loop normally runs its full 120 frames, or two seconds.
  // That makes the count of five below also proof that no sixth enemy was struck late.
  for (; frame < 120 && hitFrame.size() < 7; ++frame) {
    driver.Frames(1);
    for (const Enemy* e : enemies)
      if (!hitFrame.count(e) && e->currentHp < 5000) hitFrame[e] = frame;
  }
  ASSERT_EQ(hitFrame.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(nearest[i]->currentHp, 5000 - damage);
    if (i > 0) {
      // A gap of 0.06 s is 3.6 frames, and hits fall on whole frames, so the tolerance accepts 3
      // or 4 and rejects two hits in one frame.
      EXPECT_NEAR(hitFrame[nearest[i]] - hitFrame[nearest[i - 1]], 0.06 * 60, 1.01);
    }
  }
  // 1.2 s at 60 frames a second is frame 72, so 70 to 74 pass.
  EXPECT_NEAR(hitFrame[nearest[0]], 1.2 * 60, 2) << "0.5 s delay, 0.2 s aim, 0.5 s of retargeting";
  for (size_t i = 5; i < 7; ++i) EXPECT_FLOAT_EQ(nearest[i]->currentHp, 5000);
  driver.Seconds(0.1);
  EXPECT_FALSE(bombLeft) << "destroyed after its last strike";
  EXPECT_EQ(MarkCount(enemies), 0);
}

TEST_F(ItemUse, ABombAlsoStrikesAnEnemyThatArrivesWhileItRetargets) {
  Enemy& first = Spawn({0, 1.5f, 15});
  driver.Frames(1);
  first.SetEnabled(false);
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  Settle();
  driver.Drag(At(bomb), kBattlefield);
  // At 0.8 s the delay and the aim, 0.7 s together, are over, and retargeting runs until 1.2 s.
  // The late enemy therefore appears inside that window.
  driver.Seconds(0.8);
  Enemy& late = Spawn({2, 1.5f, 20});
  driver.Frames(1);
  late.SetEnabled(false);
  driver.Seconds(0.8);
  EXPECT_LT(first.currentHp, 5000);
  EXPECT_LT(late.currentHp, 5000);
}

TEST_F(ItemUse, ABombGoesOffAndIsDestroyedEvenWhenTheBoardIsHiddenUnderIt) {
  Enemy& enemy = Spawn({0, 1.5f, 15});
  driver.Frames(1);
  enemy.SetEnabled(false);
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  Settle();
  const engine::Handle<MergeItem> bombLeft(&bomb);
  driver.Drag(At(bomb), kBattlefield);
  // What the boss's field swap does to the merge field and everything on it.
  game().mergeField->gameObject().SetActive(false);
  driver.Seconds(1.6);
  EXPECT_LT(enemy.currentHp, 5000);
  EXPECT_FALSE(bombLeft);
}

TEST_F(ItemUse, ABombWithNoEnemyIsStillGoneAboutOneSecondAfterTheDrop) {
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  Settle();
  const engine::Handle<MergeItem> bombLeft(&bomb);
  driver.Drag(At(bomb), kBattlefield);
  int frames = 0;
  // The limit of 300 frames keeps a bomb that never goes away from hanging the test. The expected
  // 72 frames match the first strike of a bomb with targets, so an empty field does not shorten
  // the sequence.
  while (bombLeft && frames < 300) {
    driver.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 1.2 * 60, 2);

}

TEST_F(ItemUse, ABombsMarksGoWhenItsDragEndsWithoutAUse) {
  const std::vector<Enemy*> enemies = SevenEnemies();
  ASSERT_NO_FATAL_FAILURE(HoldBombOverTheField(enemies));
  // The board ends the drag while the pointer is still down. The release that follows over the
  // battle field must then not count as a use.
  board().ForceReleaseAllItems();
  EXPECT_EQ(MarkCount(enemies), 0);
  driver.Release();
  ExpectTheBombUnused(enemies);
}

TEST_F(ItemUse, ABombCarriedBackAndDroppedOnTheBoardLeavesNoEnemyMarked) {
  const std::vector<Enemy*> enemies = SevenEnemies();
  ASSERT_NO_FATAL_FAILURE(HoldBombOverTheField(enemies));
  driver.MoveTo(FieldPoint({0, 100}));
  driver.Release(FieldPoint({0, 100}));
  ExpectTheBombUnused(enemies);
}

TEST_F(ItemUse, AtGuideStepFourABombShowsTheStepMessage) {
  guide().currentGuideCount = 4;
  MergeItem& bomb = Place(K::Boom, 1, {0, 0});
  Settle();
  driver.Drag(At(bomb), kBattlefield);
  EXPECT_TRUE(driver.log().Contains("Items with a yellow border can be dragged onto the screen to use!"));
}

TEST_F(ItemUse, APotionRaisesTheAttackRateForItsSecondsAndThenTheRateReturns) {
  const float rate = turret().attackCooldown;
  MergeItem& potion = Place(K::AttackSpeedPotion, 1, {0, 0});
  Settle();
  // For a potion the ability is the length of the buff in seconds. It is read now because the
  // potion is destroyed by its use.
  const float seconds = potion.ability;
  ASSERT_GT(seconds, 0);
  const engine::Handle<MergeItem> left(&potion);
  driver.Drag(At(potion), kBattlefield);
  driver.Frames(1);
  EXPECT_FALSE(left);
  EXPECT_TRUE(Items().empty());
  // Despite its name, a higher attackCooldown means faster attacks, so the buff adds 2 to it.
  EXPECT_FLOAT_EQ(turret().attackCooldown, rate + 2);
  // The two waits bracket the end of the buff: the first stops about 0.1 s short of it, the second
  // about 0.1 s beyond.
  driver.Seconds(seconds - 0.1);
  EXPECT_FLOAT_EQ(turret().attackCooldown, rate + 2);
  driver.Seconds(0.2);
  EXPECT_FLOAT_EQ(turret().attackCooldown, rate) << "the buff ends on time";
}

struct HealCase {
  const char* name;
  float percent;
  float hpBefore;
  float hpAfter;
};

class Heal : public ItemUse, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Heal, RestoresItsShareOfTheMaximumUpToIt) {
  ASSERT_FLOAT_EQ(turret().maxHp, 60);
  turret().currentHp = GetParam().hpBefore;
  MergeItem& heal = Place(K::HpHeal, 1, {0, 0});
  Settle();
  // Set after the item has settled, so the percentage of the case is the one in force at the drop.
  heal.ability = GetParam().percent;
  driver.Drag(At(heal), kBattlefield);
  EXPECT_FLOAT_EQ(turret().currentHp, GetParam().hpAfter);
  EXPECT_EQ(turret().currentHpText->text, game::Player::FormatNumber(GetParam().hpAfter));
  EXPECT_TRUE(game().healVolume->activeSelf());
  driver.Seconds(1.05);
  EXPECT_FALSE(game().healVolume->activeSelf()) << "the overlay shows for a second";
}

// Twenty percent of 60 is 12, so 30 becomes 42. Fifty percent is 30, which would take 50 to 80,
// and the maximum holds it at 60. The names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Heal,
                         ::testing::Values(HealCase{"TwentyPercentOfSixty", 20, 30, 42},
                                           HealCase{"MoreThanIsMissing", 50, 50, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUse, ABossShieldFromLevelFourRaisesTheShieldAndBelowItGoesBack) {
  MergeItem& weak = Place(K::BossShield, 3, {-200, 0});
  Settle();
  driver.Drag(At(weak), kBattlefield);
  // Long enough for the refused shield to fly back to its place before its position is compared.
  driver.Seconds(0.2);
  EXPECT_FALSE(game().bossShieldActive);
  EXPECT_FALSE(game().bossShield->activeSelf());
  EXPECT_EQ(Items(), std::vector<MergeItem*>{&weak}) << "still on the board";
  EXPECT_EQ(Anchored(weak), glm::vec2(-200, 0));

  MergeItem& strong = Place(K::BossShield, 4, {200, 0});
  Settle();
  const engine::Handle<MergeItem> left(&strong);
  driver.Drag(At(strong), kBattlefield);
  driver.Frames(1);
  EXPECT_TRUE(game().bossShieldActive);
  EXPECT_TRUE(game().bossShield->activeSelf());
  EXPECT_FALSE(left);
  Shot("boss-shield.png");
  // The weak shield is still there, so using the strong one removed only the item that was
  // dropped.
  EXPECT_EQ(Items(), std::vector<MergeItem*>{&weak});
}

}  // namespace
}  // namespace test
