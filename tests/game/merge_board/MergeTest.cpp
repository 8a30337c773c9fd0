// Merging two equal items: the survivor's level, picture, ability and cap; refusals at the cap; the fly-back; what
// a merge sets off, and what a tutorial message withholds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "BoardFixture.h"
#include "engine/platform/DeviceVibration.h"
#include "engine/render/Camera.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/ObjectPool.h"

namespace test {
namespace {

using game::MergeItem;
using game::MergeItemType;
using K = MergeItemType;

// The tests place items directly, drag one onto another and compare the state before and after.
// Side effects are counted through the object pools: each bullet or burst in use is one fewer
// object waiting in its pool.
class Merge : public BoardTest {
 protected:
  void SetUp() override { Load(); }

  // The dictionary gives the index of the pool in poolList. Both lookups use at(), so a misspelt
  // name throws instead of passing as an empty pool.
  size_t Waiting(const std::string& pool) const {
    auto& pools = *game::ObjectPool::instance;
    return pools.poolList.at(pools.poolDictionary.at(pool)).poolLength();
  }
  // The three bullet pools are added up, so a test need not know which of them a merge draws from.
  size_t BulletsWaiting() const { return Waiting("MergeBullet1") + Waiting("MergeBullet2") + Waiting("MergeBullet3"); }
  // An item without a sprite gives an empty name, so a missing picture shows up as a failed
  // comparison and not as a null dereference.
  std::string Picture(const MergeItem& item) const { return item.image->sprite ? item.image->sprite->name() : ""; }
  // Valid only for a level the item table holds: the lookup returns null outside it, and the
  // result is used unchecked.
  std::string PictureOf(K kind, int level) const {
    return MergeItem::GetItemDataForTypeAndLevel(kind, level)->itemSprite->name();
  }
  engine::DeviceVibration& vibration() const { return *driver.world().GetSystem<engine::DeviceVibration>(); }
  glm::vec3 CameraPosition() const { return game::CameraShake::instance->mainCamera->transform().position(); }
};

TEST_F(Merge, TwoEqualItemsDraggedOneOntoTheOtherBecomeOneOfTheNextLevelWhereItWasDropped) {
  MergeItem& dragged = Place(K::AttakPower, 1, {-200, 0});
  MergeItem& other = Place(K::AttakPower, 1, {150, 30});
  Settle();
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "2/27");
  const size_t bullets = BulletsWaiting();
  const size_t bursts = Waiting("MergeEffect");
  // Taken while the partner still exists; its reference must not be used after the merge.
  const engine::Handle<MergeItem> partner(&other);

  // The drop point is deliberately a little off the partner's centre at (150, 30). Only so can the
  // test tell staying where it was dropped from snapping onto the partner.
  DragTo(dragged, {165, 20});
  const glm::vec2 dropped = Anchored(dragged);
  EXPECT_EQ(dragged.level, 2);
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "1/27");
  EXPECT_EQ(BulletsWaiting(), bullets - 3) << "three merge bullets leave the survivor";
  EXPECT_EQ(Waiting("MergeEffect"), bursts - 2) << "one burst from the rule, one from the merge";
  EXPECT_EQ(Picture(dragged), PictureOf(K::AttakPower, 2));
  // The table starts at level 2, so entry 0 belongs to level 2 and entry n - 2 to level n.
  EXPECT_EQ(dragged.ability, board().itemIncreaseData.attackPowerUpgradeIncrease[0]);
  EXPECT_EQ(dragged.levelText->text, "2");
  EXPECT_EQ(dragged.startPos, dropped);
  // The level and the count change with the drop itself, but the partner's object is only expected
  // to be gone a frame later.
  driver.Frames(1);
  EXPECT_FALSE(partner.alive()) << "the other item is destroyed";
  EXPECT_EQ(Items().size(), 1u);
  ASSERT_FALSE(vibration().records().empty());
  driver.Seconds(0.5);
  EXPECT_EQ(Anchored(dragged), dropped) << "the survivor rests where it was dropped";
  EXPECT_NEAR(dragged.transform().localScale().x, dragged.originalScale.x, 1e-3f) << "the punch settles";
}

TEST_F(Merge, AnItemDroppedOnADifferentItemFliesBackInATenthOfASecond) {
  MergeItem& dragged = Place(K::AttakPower, 1, {-200, 0});
  MergeItem& other = Place(K::HP, 1, {150, 30});
  Settle();
  DragTo(dragged, {160, 25});
  EXPECT_EQ(dragged.level, 1);
  EXPECT_EQ(other.level, 1);
  driver.Seconds(0.1);
  // One more frame lets the movement take its last step, since the position is compared exactly.
  driver.Frames(1);
  EXPECT_EQ(Anchored(dragged), glm::vec2(-200, 0));
  EXPECT_EQ(Items().size(), 2u);
}

TEST_F(Merge, AnEqualItemOfAnotherLevelSendsTheDroppedOneBackToo) {
  // The kinds match and only the levels differ, so this isolates the rule that a merge needs both
  // to be equal.
  MergeItem& dragged = Place(K::HP, 2, {-200, 0});
  Place(K::HP, 1, {150, 30});
  Settle();
  DragTo(dragged, {160, 25});
  driver.Seconds(0.15);
  EXPECT_EQ(Anchored(dragged), glm::vec2(-200, 0));
}

// One refused drop: what is dragged, what it lands on, and the exact log line expected.
struct CapCase {
  const char* name;
  K draggedKind;
  int draggedLevel;
  K targetKind;
  int targetLevel;
  const char* line;
};

class CapRefusal : public Merge, public ::testing::WithParamInterface<CapCase> {};

// A refusal at the cap differs from a mismatch: the item does not fly back, and the point of
// release becomes its new resting place.
TEST_P(CapRefusal, FlashesTheNoticeAndLeavesTheDroppedItemWhereItWasReleased) {
  const CapCase& c = GetParam();
  MergeItem& dragged = Place(c.draggedKind, c.draggedLevel, {-200, 0});
  MergeItem& target = Place(c.targetKind, c.targetLevel, {150, 30});
  Settle();
  const size_t bullets = BulletsWaiting();
  DragTo(dragged, {170, 20});
  const glm::vec2 released = Anchored(dragged);
  EXPECT_TRUE(driver.log().Contains(c.line)) << c.line;
  EXPECT_TRUE(driver.IsActive("Canvas/Board/MaxLevelMergeItemUI"));
  EXPECT_EQ(dragged.level, c.draggedLevel);
  EXPECT_EQ(target.level, c.targetLevel);
  EXPECT_EQ(BulletsWaiting(), bullets);
  // Half a second is well beyond the tenth of a second a fly-back takes, so an item that still
  // lies here is not going back.
  driver.Seconds(0.5);
  EXPECT_EQ(Anchored(dragged), released);
  EXPECT_EQ(dragged.startPos, released);
  driver.Seconds(1.5);
  EXPECT_FALSE(driver.IsActive("Canvas/Board/MaxLevelMergeItemUI")) << "the notice hides itself";
}

// The middle case has different kinds, yet the target's cap decides and the notice appears instead
// of a fly-back. The logged line names the kind and cap of the dragged item, not those of the
// target.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapRefusal,
    ::testing::Values(CapCase{"TwoBombsAtTheirCap", K::Boom, 3, K::Boom, 3, "[병합불가] Boom 아이템은 이미 최대 레벨(3)입니다."},
                      CapCase{"OntoAnotherKindAtItsCap", K::AttakPower, 1, K::HpHeal, 3,
                              "[병합불가] AttakPower 아이템은 이미 최대 레벨(5)입니다."},
                      CapCase{"ShieldsAtFour", K::BossShield, 4, K::BossShield, 4,
                              "[병합불가] BossShield 아이템은 이미 최대 레벨(4)입니다."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Merge, TwoLevelTwoBombsMakeALevelThreeBombThatShowsMaxWithoutItsNumber) {
  MergeItem& dragged = Place(K::Boom, 2, {-200, 0});
  Place(K::Boom, 2, {150, 30});
  Settle();
  // Checked before the merge as well, so the badge and the hidden number below are shown to come
  // from reaching level 3.
  EXPECT_FALSE(dragged.maxUI->activeSelf());
  EXPECT_TRUE(dragged.levelText->gameObject().activeSelf());
  DragTo(dragged, {160, 25});
  EXPECT_EQ(dragged.level, 3);
  EXPECT_EQ(dragged.maxLevel, 3);
  EXPECT_TRUE(dragged.maxUI->activeSelf());
  EXPECT_FALSE(dragged.levelText->gameObject().activeSelf());
}

// The stage's cap, the starting level of both items, and what the dragged one must show after the
// drop, merged or not.
struct CapTable {
  const char* name;
  int stageCap;
  int level;
  bool merges;
  bool maxBadgeAfter;
  bool numberShownAfter;
};

class EquipmentCap : public Merge, public ::testing::WithParamInterface<CapTable> {};

TEST_P(EquipmentCap, FollowsTheStageCapAndShowsMaxFromLevelFive) {
  const CapTable& c = GetParam();
  // Set before the items are placed, because they take their maxLevel from the stage.
  stage().mergeItemMaxLevel = c.stageCap;
  MergeItem& dragged = Place(K::AttakPower, c.level, {-200, 0});
  Place(K::AttakPower, c.level, {150, 30});
  Settle();
  EXPECT_EQ(dragged.maxLevel, c.stageCap);
  DragTo(dragged, {160, 25});
  EXPECT_EQ(dragged.level, c.merges ? c.level + 1 : c.level);
  EXPECT_EQ(dragged.maxUI->activeSelf(), c.maxBadgeAfter);
  EXPECT_EQ(dragged.levelText->gameObject().activeSelf(), c.numberShownAfter) << "equipment keeps its number";
  EXPECT_EQ(dragged.levelText->text, std::to_string(dragged.level));
}

// The badge shows at level 5 or at the stage's cap, whichever comes first. Under a cap of 8, 4
// becomes 5 and gains it while 1 becomes 2 without it; under a cap of 3, level 3 already has it.
INSTANTIATE_TEST_SUITE_P(Cases, EquipmentCap,
                         ::testing::Values(CapTable{"FiveUnderEightMergesToSix", 8, 5, true, true, true},
                                           CapTable{"FourUnderEightMergesToFive", 8, 4, true, true, true},
                                           CapTable{"ThreeUnderThreeIsCapped", 3, 3, false, true, true},
                                           CapTable{"TwoUnderThreeMergesToTheCap", 3, 2, true, true, true},
                                           CapTable{"OneUnderEightMergesToTwo", 8, 1, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The table holds percentages added to the turret's attack power, starting with level 2;
// timesAttack is the resulting factor.
struct BombCase {
  const char* name;
  std::vector<float> table;
  int level;
  float timesAttack;
};

class BombAbility : public Merge, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombAbility, IsTheTurretsAttackPowerRaisedByTheLevelsPercent) {
  const BombCase& c = GetParam();
  // Replaced before the bomb is placed, so its ability is worked out from the table of the case.
  board().itemIncreaseData.boomDamageUpgradeIncrease = c.table;
  const float attack = game::GameManager::instance->playerScript->attackPower;
  MergeItem& bomb = Place(K::Boom, c.level, {0, 0});
  driver.Frames(1);
  EXPECT_FLOAT_EQ(bomb.ability, attack * c.timesAttack);
}

// Level 1 reads no entry and stays at the plain attack power. Level 3 reads entry 1, so 100
// percent doubles it. With only {50} the last entry serves instead and gives 1.5, and an empty
// table adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BombAbility,
                         ::testing::Values(BombCase{"LevelOne", {50, 100}, 1, 1},
                                           BombCase{"LevelThree", {50, 100}, 3, 2},
                                           BombCase{"PastTheEndUsesTheLast", {50}, 3, 1.5f},
                                           BombCase{"EmptyTable", {}, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Merge, AnHpItemPastItsTableKeepsTheValueItHad) {
  board().itemIncreaseData.hpUpgradeIncrease = {45, 100};
  stage().mergeItemMaxLevel = 8;
  // Read from the template in the board's list, since a new item starts out with its template's
  // value.
  const float levelOne = board().mergeItems[1]->GetComponent<MergeItem>()->ability;
  MergeItem& merged = Place(K::HP, 3, {-200, 0});
  Place(K::HP, 3, {150, 30});
  MergeItem& created = Place(K::HP, 4, {-200, -150});
  Settle();
  // Level 3 reads entry 1 of the table, which is 100. Level 4 would need entry 2, which does not
  // exist, so nothing overwrites the value already there.
  EXPECT_EQ(merged.ability, 100);
  DragTo(merged, {160, 25});
  ASSERT_EQ(merged.level, 4);
  EXPECT_EQ(merged.ability, 100) << "made by a merge: the level-3 value stays";
  EXPECT_EQ(created.ability, levelOne) << "created at level 4: the template's level-1 value stays";
}

TEST_F(Merge, WithVibrationOffAMergeDoesNotVibrate) {
  game::GameManager::instance->isHapticOn = false;
  // Cleared first, so any record found afterwards can only come from this merge.
  vibration().ClearRecords();
  MergeItem& dragged = Place(K::HP, 1, {-200, 0});
  Place(K::HP, 1, {150, 30});
  Settle();
  DragTo(dragged, {160, 25});
  EXPECT_EQ(dragged.level, 2);
  EXPECT_TRUE(vibration().records().empty());
}

TEST_F(Merge, WhileATutorialMessageIsUpNothingMergesAndNothingLooksAsIfItHad) {
  MergeItem& dragged = Place(K::HP, 1, {-200, 0});
  MergeItem& other = Place(K::HP, 1, {150, 30});
  Settle();
  guide().isInfoMessage = true;
  // Everything a merge would set off is measured before the drop: bullets, bursts, camera and
  // vibration. A blocked merge must leave no trace in any of them.
  const size_t bullets = BulletsWaiting();
  const size_t bursts = Waiting("MergeEffect");
  const glm::vec3 camera = CameraPosition();
  vibration().ClearRecords();

  DragTo(dragged, {160, 25});
  const glm::vec2 released = Anchored(dragged);
  // A few frames pass before the checks, so a shake or an effect that starts late would be seen.
  driver.Frames(3);
  EXPECT_EQ(dragged.level, 1);
  EXPECT_EQ(other.level, 1);
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(BulletsWaiting(), bullets);
  EXPECT_EQ(Waiting("MergeEffect"), bursts);
  EXPECT_EQ(CameraPosition(), camera) << "no shake";
  EXPECT_TRUE(vibration().records().empty());
  // Outlasts a fly-back, so the item is neither merged nor sent home.
  driver.Seconds(0.3);
  EXPECT_EQ(Anchored(dragged), released) << "it stays where it was released";
}

TEST_F(Merge, AMergeAtGuideStepOneShowsItsMessage) {
  guide().currentGuideCount = 1;
  MergeItem& dragged = Place(K::AttakPower, 1, {-200, 0});
  Place(K::AttakPower, 1, {150, 30});
  Settle();
  DragTo(dragged, {160, 25});
  EXPECT_EQ(dragged.level, 2);
  EXPECT_TRUE(guide().isInfoMessage);
  // The message counts as up at once, but its text is read only two seconds later.
  driver.Seconds(2);
  EXPECT_EQ(driver.Text("Canvas/GuideMessageBox/GuideText"), "Merging items unleashes a Merge Attack!");
}

// Levels count from 1, and anything outside a kind's table gives null, including negative levels
// and a kind that is not in the enumeration. The board's own lookup is a separate one that also
// withholds shields.
TEST_F(Merge, ItemDataIsReadOnlyForLevelsInsideTheTable) {
  EXPECT_NE(MergeItem::GetItemDataForTypeAndLevel(K::BossShield, 4), nullptr);
  EXPECT_EQ(MergeItem::GetItemDataForTypeAndLevel(K::BossShield, 5), nullptr);
  EXPECT_EQ(MergeItem::GetItemDataForTypeAndLevel(K::AttakPower, 0), nullptr);
  EXPECT_EQ(MergeItem::GetItemDataForTypeAndLevel(K::AttakPower, -3), nullptr);
  EXPECT_EQ(MergeItem::GetItemDataForTypeAndLevel(MergeItemType(9), 1), nullptr);
  EXPECT_EQ(board().GetItemDataForType(K::BossShield, 1), nullptr) << "the info panel shows no shield";
  EXPECT_EQ(board().GetItemDataForType(K::HP, 0), nullptr);
  EXPECT_NE(board().GetItemDataForType(K::HP, 12), nullptr);
  EXPECT_EQ(board().GetItemDataForType(K::HP, 13), nullptr);
}

TEST_F(Merge, EveryKindAndLevelHasAPictureOfItsOwn) {
  // A set drops duplicates, so two levels sharing one picture name would leave it smaller than the
  // count.
  std::set<std::string> pictures;
  size_t count = 0;
  for (int k = 0; k < game::kMergeItemTypeCount; ++k)
    for (int level = 1; const game::ItemData* data = MergeItem::GetItemDataForTypeAndLevel(K(k), level); ++level) {
      ASSERT_TRUE(data->itemSprite) << k << " " << level;
      pictures.insert(data->itemSprite->name());
      ++count;
    }
  EXPECT_EQ(pictures.size(), count);
  // The levels of the six kinds, 37 in all. The inner loop stops at the first level without data,
  // so a gap in a table would also make this total too small.
  EXPECT_EQ(count, 12u + 12 + 3 + 3 + 3 + 4);
}

}  // namespace
}  // namespace test
