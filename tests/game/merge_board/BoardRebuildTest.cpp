// Items placed from save records and at the tutorial's anchors, and the forced release of every drag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BoardFixture.h"
#include "game/save/PlayerData.h"

namespace test {
namespace {

using game::MergeItem;
using K = game::MergeItemType;

// Rebuilds a board without buying anything, then takes a running drag apart from outside. SetUp
// loads the battle scene, so the tests call the board directly and read the outcome from the
// items, the count label and the log. What is read before Settle() is the item as it was spawned;
// what is read after it includes the recorded resting place. In the drag and hold tests the
// pointer stays down through ForceReleaseAllItems and lets go only later, so a late release is
// covered too.
class BoardRebuild : public BoardTest {
 protected:
  void SetUp() override { Load(); }

  float Alpha(const MergeItem& item) const { return item.GetComponent<engine::CanvasGroup>()->alpha; }
  engine::GameObject& plusPanel() const { return *game::GameManager::instance->plusPanel; }
  std::string CountText() const { return driver.Text("Canvas/Board/CountBox/MergeItemCountText"); }
  // The field position of a tutorial anchor.
  glm::vec2 Anchor(size_t index) const {
    // An anchor need not share the items' parent, so its world position is brought into the
    // field's local space, the space Anchored() values are compared in.
    const glm::vec3 local =
        field().transform().InverseTransformPoint(board().tutorialItemPos.at(index)->transform().position());
    return {local.x, local.y};
  }
};

TEST_F(BoardRebuild, SavedItemsLieAtTheirSavedPlacesWithTheirKindLevelAndAbility) {
  const std::vector<game::MergeItemSaveData> saved{
      {K::AttakPower, 2, -300, 40}, {K::HP, 1, 0, -100}, {K::Boom, 3, 250.5f, 120}};
  // Spawned in record order, and Items() follows mergeItemList, so items[i] can be matched with
  // saved[i] below.
  for (const auto& record : saved) ASSERT_NE(board().SpawnItem(record), nullptr);
  EXPECT_EQ(CountText(), "3/" + std::to_string(board().maxMergeItemCount));
  const auto items = Items();
  ASSERT_EQ(items.size(), 3u);
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    const MergeItem& item = *items[i];
    EXPECT_EQ(item.mergeItemType, saved[i].itemType);
    EXPECT_EQ(item.level, saved[i].level);
    // Compared without a tolerance: the saved coordinates must arrive unchanged, and 250.5 is
    // exact in a float.
    EXPECT_EQ(Anchored(item), glm::vec2(saved[i].posX, saved[i].posY));
    EXPECT_EQ(item.startPos, Anchored(item)) << "a drop refused right away sends it back here";
    EXPECT_NEAR(item.transform().localEulerAngles().z, 0, 1e-3f);
  }
  // The record's level is 2 and the expected ability is entry 0, so for this item the index is
  // level - 2.
  EXPECT_FLOAT_EQ(items[0]->ability, board().itemIncreaseData.attackPowerUpgradeIncrease[0]);
  EXPECT_EQ(items[2]->maxLevel, MergeItem::kUsableMaxLevel);
  Settle();
  EXPECT_TRUE(items[2]->maxUI->activeSelf()) << "a level-3 bomb is at its cap";
  EXPECT_EQ(Anchored(*items[1]), glm::vec2(0, -100)) << "no fly-in: it stays where it was saved";
}

TEST_F(BoardRebuild, ASavedKindWithoutTemplateIsSkippedWithAWarningNamingIt) {
  // The lambda's parameter is auto, so its type is dependent and GetComponent needs the template
  // keyword to parse.
  std::erase_if(board().mergeItems, [](const auto& t) { return t->template GetComponent<MergeItem>()->mergeItemType == K::HpHeal; });
  EXPECT_EQ(board().SpawnItem({K::HpHeal, 1, 0, 0}), nullptr);
  EXPECT_TRUE(driver.log().Contains("GetTemplateForType: HpHeal"));
  EXPECT_EQ(board().SpawnItem({K::HP, 1, 100, 0})->mergeItemType, K::HP) << "the rest still loads";
  EXPECT_EQ(Items().size(), 1u);
}

TEST_F(BoardRebuild, TutorialItemsGoToTheirAnchorsAndRecordTheirRestingPlaceOnceSettled) {
  // Anchor() uses at(), which throws past the end, so index 3 needs at least four anchors before
  // the test goes on.
  ASSERT_GE(board().tutorialItemPos.size(), 4u) << "the guide's steps use anchors 0, 1 and 3";
  MergeItem* first = board().SpawnItemAtIndex(0, K::AttakPower, 1);
  MergeItem* bomb = board().SpawnItemAtIndex(3, K::Boom, 1);
  ASSERT_TRUE(first && bomb);
  EXPECT_EQ(CountText(), "2/" + std::to_string(board().maxMergeItemCount));
  // A small tolerance, because Anchor() goes through world space and back.
  EXPECT_LT(glm::distance(Anchored(*first), Anchor(0)), 1e-3f);
  EXPECT_LT(glm::distance(Anchored(*bomb), Anchor(3)), 1e-3f);
  EXPECT_EQ(bomb->mergeItemType, K::Boom);
  Settle();
  EXPECT_LT(glm::distance(first->startPos, Anchor(0)), 1e-3f);
}

TEST_F(BoardRebuild, ABadTutorialIndexOrKindCreatesNothing) {
  const size_t anchors = board().tutorialItemPos.size();
  // The two nearest bad values: one below the first index and one past the last. Clearing the log
  // each round ties the message to this call.
  for (int index : {-1, int(anchors)}) {
    driver.ClearLog();
    EXPECT_EQ(board().SpawnItemAtIndex(index, K::AttakPower, 1), nullptr);
    EXPECT_TRUE(driver.log().Contains("잘못된 튜토리얼 인덱스: " + std::to_string(index)));
  }
  std::erase_if(board().mergeItems, [](const auto& t) { return t->template GetComponent<MergeItem>()->mergeItemType == K::Boom; });
  driver.ClearLog();
  // Index 3 is a valid anchor, so the null here comes from the missing template; both the lookup
  // and the tutorial spawn log it.
  EXPECT_EQ(board().SpawnItemAtIndex(3, K::Boom, 1), nullptr);
  EXPECT_TRUE(driver.log().Contains("GetTemplateForType: Boom"));
  EXPECT_TRUE(driver.log().Contains("튜토리얼 아이템 Boom"));
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(CountText(), "0/" + std::to_string(board().maxMergeItemCount));
}

TEST_F(BoardRebuild, AForcedReleaseWithNoDragOnlyHidesTheHintAndTheInfoPanel) {
  MergeItem& item = Place(K::HP, 1, {-200, 0});
  Settle();
  // Both are shown by hand with no press behind them, so hiding them cannot depend on finding a
  // dragged item.
  plusPanel().SetActive(true);
  board().itemInfoUI->SetActive(true);
  const glm::vec3 scale = item.transform().localScale();
  board().ForceReleaseAllItems();
  EXPECT_FALSE(plusPanel().activeSelf());
  EXPECT_FALSE(board().itemInfoUI->activeSelf());
  // Longer than the 0.15 seconds a return flight is given below, so an unwanted move would have
  // shown by now.
  driver.Seconds(0.2);
  EXPECT_EQ(Anchored(item), glm::vec2(-200, 0));
  EXPECT_EQ(item.transform().localScale(), scale);
}

TEST_F(BoardRebuild, AForcedReleaseSendsTheDraggedItemBackAndUndoesTheWholeDragLook) {
  MergeItem& dragged = Place(K::Boom, 1, {-300, 0});
  MergeItem& partner = Place(K::Boom, 1, {300, 0});
  MergeItem& other = Place(K::HP, 1, {0, 120});
  Settle();
  driver.Press(At(dragged));
  driver.MoveTo(FieldPoint({-250, 0}));
  // Ends about 5.4 units from the partner's centre, near enough to light its merge hint.
  driver.MoveTo(FieldPoint({295, 2}));
  // Without these checks the expectations after the release could pass on a drag that never began.
  ASSERT_TRUE(dragged.isDragging);
  ASSERT_FLOAT_EQ(Alpha(other), 0.3f);
  ASSERT_TRUE(partner.mergeTrueEffect->activeSelf());
  ASSERT_TRUE(plusPanel().activeSelf());

  board().ForceReleaseAllItems();
  // No frame runs between the release and these checks, so the look is restored within the call;
  // only the way back takes time.
  EXPECT_FALSE(dragged.isDragging);
  EXPECT_FLOAT_EQ(Alpha(dragged), 1);
  EXPECT_TRUE(dragged.canvasGroup->blocksRaycasts);
  EXPECT_EQ(dragged.transform().localScale(), glm::vec3(0.7f));
  EXPECT_FLOAT_EQ(Alpha(other), 1) << "nothing stays dimmed";
  EXPECT_FALSE(partner.mergeTrueEffect->activeSelf()) << "no merge hint is left lit";
  EXPECT_FALSE(plusPanel().activeSelf());
  driver.Seconds(0.15);
  EXPECT_EQ(Anchored(dragged), glm::vec2(-300, 0));
  // The finger lets go over the partner later: the drag is over, nothing merges.
  driver.Release();
  EXPECT_EQ(partner.level, 1);
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(dragged.transform().localScale(), glm::vec3(0.7f));
}

TEST_F(BoardRebuild, AForcedReleaseEndsAHoldOnTheSpawnButton) {
  // Plenty of gold, so running out of it cannot be what stops the purchases.
  gold().currentGold = 100000;
  driver.Press(SpawnButton());
  driver.Seconds(0.5);
  const size_t bought = Items().size();
  ASSERT_GE(bought, 2u) << "the hold buys on its own";
  board().ForceReleaseAllItems();
  // As long as the hold that bought at least two, so a hold still running would show in the count.
  driver.Seconds(0.5);
  EXPECT_EQ(Items().size(), bought);
  driver.Release();
  driver.Frames(1);
  EXPECT_EQ(Items().size(), bought) << "and the release buys no extra one";
}

}  // namespace
}  // namespace test
