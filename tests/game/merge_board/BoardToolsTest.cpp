// The board's tools: the info panel's numbers, the grid arrangement and auto-merge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"

namespace test {
namespace {

using game::MergeItem;
using game::MergeItemManager;
using K = game::MergeItemType;

// Pins down number formatting and grid geometry as plain functions without a scene, then runs
// sorting, the info panel and auto-merge on a loaded battle scene. ArrangementTargets links the
// two halves: its geometry is checked by number first, and the sorting test then uses it as the
// expected positions. The scene tests place items and settle them before acting. Auto-merge works
// by time, so its tests advance the clock to just short of a two-second step and then past it.
struct Number {
  float value;
  const char* text;
};

class InfoNumber : public ::testing::TestWithParam<Number> {};

TEST_P(InfoNumber, PrintsWithCapitalSuffixes) {
  EXPECT_EQ(MergeItemManager::FormatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoNumber,
                         ::testing::Values(Number{999.6f, "1000"}, Number{1000, "1.0A"}, Number{1500, "1.5A"},
                                           Number{1e6f, "1.0B"}, Number{999999, "1000.0A"}, Number{1e27f, "1000.0H"},
                                           Number{2.5f, "3"}, Number{17000, "17.0A"}));

TEST(Arrangement, TenItemsOnAThousandByFourHundredFieldFillNineColumnsAndTwoRows) {
  const auto targets = MergeItemManager::ArrangementTargets(10, {1000, 400});
  ASSERT_EQ(targets.size(), 10u);
  // Positions are measured from the field's centre: a cell is 1000 / 9 = 111.11 wide, so the first
  // centre is -500 + 55.56 = -444.44. With 120 high cells the first row is at 200 - 60 = 140 and
  // the next at 20.
  EXPECT_NEAR(targets[0].x, -444.44f, 0.01f);
  EXPECT_NEAR(targets[0].y, 140, 0.01f);
  EXPECT_NEAR(targets[1].x - targets[0].x, 111.11f, 0.01f) << "cells 1000 / 9 wide";
  EXPECT_NEAR(targets[8].y, 140, 0.01f);
  EXPECT_NEAR(targets[9].x, -444.44f, 0.01f);
  EXPECT_NEAR(targets[9].y, 20, 0.01f) << "cells 120 high";
}

TEST(Arrangement, ManyItemsWidenTheGridUpToTwentyFiveColumnsAndShrinkItsRows) {
  for (size_t n : {30u, 60u, 100u, 300u}) {
    SCOPED_TRACE(n);
    const glm::vec2 area{1000, 400};
    const auto targets = MergeItemManager::ArrangementTargets(n, area);
    // The column count is not returned, so it is read back as the length of the run that shares
    // the first target's y. The bound on n ends the run when there is a single row.
    size_t columns = 1;
    while (columns < n && targets[columns].y == targets[0].y) ++columns;
    EXPECT_GE(columns, 9u);
    EXPECT_LE(columns, 25u);
    // Rounds up, so a part-filled last row counts: 30 items in 9 columns would give 38 / 9 = 4
    // rows.
    const size_t rows = (n + columns - 1) / columns;
    // With a single row targets[columns] would be past the end, so the height is computed instead:
    // min(400 / 1.5, 120) = 120.
    const float cellHeight = rows > 1 ? targets[0].y - targets[columns].y : std::min(area.y / 1.5f, 120.f);
    // 300 items in at most 25 columns need 12 rows or more, which at 120 each would take 1440 of
    // the 400 available, so the cells have to shrink.
    EXPECT_LT(float(rows) * cellHeight, area.y);
    EXPECT_NEAR(targets.back().y, targets[0].y - float(rows - 1) * cellHeight, 0.01f);
  }
  EXPECT_TRUE(MergeItemManager::ArrangementTargets(0, {1000, 400}).empty());
}

class BoardTools : public BoardTest {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(BoardTools, ArrangingSortsByKindThenHighestLevelIntoTheGridAndLeavesADraggedItemAlone) {
  // Placed in an order that differs from the sorted one, so neither list order nor position can
  // produce the expected result by chance.
  MergeItem& bombLow = Place(K::Boom, 1, {300, -100});
  MergeItem& swordLow = Place(K::AttakPower, 1, {-100, 50});
  MergeItem& heart = Place(K::HP, 2, {200, 150});
  MergeItem& swordHigh = Place(K::AttakPower, 3, {0, -150});
  MergeItem& dragged = Place(K::Boom, 2, {-350, -150});
  Settle();
  const auto starts = std::vector<glm::vec2>{bombLow.startPos, swordLow.startPos, swordHigh.startPos};
  // The flag is set directly, with no pointer involved; it is what the sorted arrangement goes by.
  dragged.isDragging = true;
  board().ArrangeMergeItems();
  driver.Seconds(0.35);
  // Four targets for five items: the dragged one is left out of the count and leaves no gap in the
  // grid.
  const auto grid = MergeItemManager::ArrangementTargets(4, board().sortField->size());
  EXPECT_EQ(Anchored(swordHigh), grid[0]);
  EXPECT_EQ(Anchored(swordLow), grid[1]);
  EXPECT_EQ(Anchored(heart), grid[2]);
  EXPECT_EQ(Anchored(bombLow), grid[3]);
  EXPECT_EQ(Anchored(dragged), glm::vec2(-350, -150));
  EXPECT_EQ((std::vector<glm::vec2>{bombLow.startPos, swordLow.startPos, swordHigh.startPos}), starts)
      << "resting places are left as they were";

  // The flag is still set here, yet all five items get a place, in the order they were added.
  board().ArrangeMergeItemsSequential();
  driver.Seconds(0.35);
  const auto inOrder = MergeItemManager::ArrangementTargets(5, board().sortField->size());
  EXPECT_EQ(Anchored(bombLow), inOrder[0]);
  EXPECT_EQ(Anchored(dragged), inOrder[4]) << "the list-order variant takes dragged items too";
}

TEST_F(BoardTools, TheArrangementButtonArrangesTheFullBoardWithoutOverlap) {
  gold().currentGold = 100000;
  for (int i = 0; i < board().maxMergeItemCount; ++i) board().SpawnMergeItem();
  driver.Seconds(1);
  ASSERT_EQ(Items().size(), size_t(board().maxMergeItemCount));
  driver.Tap(RefOfWorld(driver.Get("Canvas/Board/ArrangeButton").transform().position()));
  driver.Seconds(0.4);
  const float half = 105 / 2.f;
  const glm::vec2 fieldHalf = field().size() * 0.5f;
  for (MergeItem* a : Items()) {
    EXPECT_LE(std::abs(Anchored(*a).x) + half, fieldHalf.x);
    EXPECT_LE(std::abs(Anchored(*a).y) + half, fieldHalf.y);
    for (MergeItem* b : Items())
      if (a != b) {
        // Two squares of side 105 are clear of each other once their centres are 105 apart on
        // either axis, so neighbours in one row pass on x alone.
        EXPECT_TRUE(std::abs(Anchored(*a).x - Anchored(*b).x) >= 105 || std::abs(Anchored(*a).y - Anchored(*b).y) >= 105);
      }
  }
}

TEST_F(BoardTools, TheInfoPanelKeepsWhatItShowedForALevelBeyondTheItemData) {
  MergeItem& known = Place(K::Boom, 2, {-200, 0});
  MergeItem& beyond = Place(K::Boom, 7, {200, 0});
  Settle();
  board().ItemInfo(&known);
  const std::string name = board().itemNameText->text;
  // Item data is indexed by level - 1, so level 2 reads entry 1; level 7 has no entry.
  EXPECT_EQ(name, board().boomItemData[1].itemName);
  EXPECT_EQ(board().itemAbilityText->text, "Attack Power " + MergeItemManager::FormatNumber(known.ability));
  const glm::vec3 panelAt = board().itemInfoUI->transform().position();
  board().ItemInfo(&beyond);
  EXPECT_EQ(board().itemNameText->text, name);
  EXPECT_EQ(board().itemlevelText->text, "Lv.2");
  // The other item lies on the opposite side of the field, so a panel that had followed it would
  // have moved.
  EXPECT_EQ(board().itemInfoUI->transform().position(), panelAt);
}

TEST_F(BoardTools, AbilityPrefixesNameWhatTheNumberMeans) {
  for (auto [kind, prefix] : {std::pair{K::AttakPower, "Attack Power + "}, {K::HP, "HP + "}, {K::Boom, "Attack Power "},
                              {K::AttackSpeedPotion, "Duration "}, {K::HpHeal, "Healing Amount "}}) {
    // The items pile up at one point, which does no harm because ItemInfo is called with the item
    // itself and no press has to pick one.
    MergeItem& item = Place(kind, 1, {0, 0});
    driver.Frames(1);
    board().ItemInfo(&item);
    EXPECT_EQ(board().itemAbilityText->text, prefix + MergeItemManager::FormatNumber(item.ability));
  }
}

TEST_F(BoardTools, AutoMergeMergesOneEqualPairEveryTwoSecondsInListOrder) {
  MergeItem& a = Place(K::AttakPower, 1, {-300, 0});
  MergeItem& b = Place(K::HP, 1, {-100, 0});
  MergeItem& c = Place(K::AttakPower, 1, {100, 0});
  MergeItem& d = Place(K::HP, 1, {300, 0});
  Settle();
  // Taken before the merges destroy these two, since a plain reference could not be asked about
  // them afterwards.
  const engine::Handle<MergeItem> cHandle(&c), dHandle(&d);
  auto& shine = *board().autoButtonEffect;
  EXPECT_FALSE(shine.enabled());
  // The lock over the button lifts at stage 11; this test is about the button, not the lock.
  driver.Get("Canvas/Board/AutoLock").SetActive(false);
  driver.Tap(RefOfWorld(driver.Get("Canvas/Board/AutoMergeButton").transform().position()));
  EXPECT_TRUE(driver.log().Contains("자동 병합 활성화됨"));
  EXPECT_TRUE(shine.enabled());

  driver.Seconds(1.9);
  EXPECT_EQ(Items().size(), 4u);
  // 2.1 seconds in, one step has passed. The first item with an equal is a, matched with c, so b
  // and d wait for the second step.
  driver.Seconds(0.2);
  EXPECT_EQ(a.level, 2);
  EXPECT_EQ(Anchored(a), glm::vec2(-300, 0)) << "the first of the pair stays where it lies";
  EXPECT_FALSE(cHandle.alive());
  EXPECT_EQ(b.level, 1);
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "3/27");
  driver.Seconds(2);
  EXPECT_EQ(b.level, 2);
  EXPECT_FALSE(dHandle.alive());

  board().ToggleAutoMerge();
  EXPECT_TRUE(driver.log().Contains("자동 병합 비활성화됨"));
  EXPECT_FALSE(shine.enabled());
  // Switching off ends the routine itself as well as the shine.
  EXPECT_FALSE(board().autoMergeRoutine.running());
}

TEST_F(BoardTools, AutoMergeSkipsPairsAtTheirCapDraggedItemsAndTutorialMessages) {
  MergeItem& cappedA = Place(K::Boom, 3, {-300, 0});
  MergeItem& cappedB = Place(K::Boom, 3, {-100, 0});
  MergeItem& heldA = Place(K::HP, 1, {100, 0});
  MergeItem& heldB = Place(K::HP, 1, {300, 0});
  Settle();
  heldA.isDragging = true;
  board().ToggleAutoMerge();
  // Time for two steps. The bombs are at their cap and one of the HP items is held, so neither
  // pair may merge and the levels still add up to 3 + 3 + 1 + 1 = 8.
  driver.Seconds(4.1);
  EXPECT_EQ(Items().size(), 4u);
  EXPECT_EQ(cappedA.level + cappedB.level + heldA.level + heldB.level, 8);

  heldA.isDragging = false;
  // The HP pair is free now, which leaves the message as the one thing holding it back.
  guide().isInfoMessage = true;
  driver.Seconds(2.1);
  EXPECT_EQ(Items().size(), 4u) << "no merge while a tutorial message is up";
  guide().isInfoMessage = false;
  driver.Seconds(2.1);
  // The merge comes without toggling again, so the routine kept running through the message.
  EXPECT_EQ(heldA.level, 2);
  EXPECT_EQ(Items().size(), 3u);
}

}  // namespace
}  // namespace test
