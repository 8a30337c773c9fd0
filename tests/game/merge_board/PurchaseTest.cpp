// Buying items with the spawn button: price, gold, placement without overlap, hold-to-buy and the board's displays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <limits>

#include "BoardFixture.h"
#include "game/merge_board/ReloadButtonEffect.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/ObjectPool.h"

namespace test {
namespace {

using game::MergeItem;
using game::MergeItemType;
using ::testing::HasSubstr;

// Purchases are made in two ways: through the pointer where the button's timing and feedback
// matter, and by calling SpawnMergeItem directly where only the rules of price and placement do.
class Purchase : public BoardTest {
 protected:
  void SetUp() override { Load(); }

  // The name leads to an index and the index to the pool. An unknown name throws, so a wrong name
  // cannot pass for an unchanged pool.
  const game::Pool& PoolNamed(const std::string& name) const {
    auto& pools = *game::ObjectPool::instance;
    return pools.poolList.at(pools.poolDictionary.at(name));
  }
  // Positions are measured from the centre of the field, so one comparison of absolute values
  // covers both opposite edges. The margin keeps a point that far inside each edge.
  bool InsideField(glm::vec2 p, float margin) const {
    const glm::vec2 half = field().size() * 0.5f;
    return std::abs(p.x) <= half.x - margin && std::abs(p.y) <= half.y - margin;
  }
  // How far apart the two nearest items lie.
  float NearestPair() const {
    // With fewer than two items this start value is returned, and any minimum distance then
    // passes. Callers should make sure there are enough items first.
    float nearest = 1e9f;
    const auto items = Items();
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j)
        nearest = std::min(nearest, glm::distance(Anchored(*items[i]), Anchored(*items[j])));
    return nearest;
  }
};

TEST_F(Purchase, ANewGameTapBuysOneItemForNothingThatFliesToAFreeSpot) {
  // The free first item and the exact amounts below depend on this starting state, so the test
  // stops here if a new game begins differently.
  ASSERT_EQ(gold().currentGold, 50);
  ASSERT_EQ(board().useGold, 0);
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "0/27");

  TapSpawn();
  ASSERT_EQ(Items().size(), 1u);
  MergeItem& item = *Items().front();
  EXPECT_EQ(gold().currentGold, 50) << "the first item costs nothing";
  EXPECT_EQ(board().useGold, board().useGoldAddValue);
  EXPECT_EQ(driver.Text("Canvas/Board/SpawnButton/PricePill/UseGoldText"), std::to_string(board().useGoldAddValue));
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "1/27");
  ASSERT_EQ(board().reservedSpawnPositions.size(), 1u) << "its spot is promised while it flies";
  // Copied now, because the list of reserved spots is empty again once the item has landed.
  const glm::vec2 target = board().reservedSpawnPositions.front();

  // It starts at the button, below the field, and turns once on the way.
  EXPECT_LT(Anchored(item).y, -field().size().y / 2);
  // About halfway through the flight, when the turn must be visible. By 0.55 s the item has landed
  // and stands upright again.
  driver.Seconds(0.25);
  EXPECT_GT(std::abs(item.transform().localEulerAngles().z), 1.f);
  driver.Seconds(0.3);
  EXPECT_NEAR(glm::distance(Anchored(item), target), 0.f, 0.01f);
  // The spot keeps 50 units from each edge, so an item does not land half outside the field.
  EXPECT_TRUE(InsideField(target, 50));
  EXPECT_NEAR(item.transform().localEulerAngles().z, 0.f, 1e-3f);
  EXPECT_TRUE(board().reservedSpawnPositions.empty());
  // The resting place is compared a little after the landing and not in the same moment.
  driver.Seconds(0.2);
  EXPECT_EQ(item.startPos, target) << "it rests where it landed";
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();
}

TEST_F(Purchase, GoldEqualToThePriceBuysAndLeavesNothing) {
  // The boundary of the price check: 10 gold against a price of 10 must buy and leave exactly 0.
  gold().currentGold = 10;
  board().useGold = 10;
  board().SpawnMergeItem();
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_EQ(gold().currentGold, 0);
  EXPECT_EQ(board().useGold, 10 + board().useGoldAddValue);
  EXPECT_EQ(gold().goldText->text, "0");
}

TEST_F(Purchase, APriceAtTheTopOfTheRangeStaysThereAndTheSaveStaysPositive) {
  constexpr int kTop = std::numeric_limits<int>::max();
  gold().currentGold = kTop;
  // One below the top, so the purchase leaves 1 gold and the next rise would pass the range of int
  // if it were not held there.
  board().useGold = kTop - 1;
  board().SpawnMergeItem();
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_EQ(gold().currentGold, 1);
  EXPECT_EQ(board().useGold, kTop) << "the rise stops at the top instead of wrapping";
  board().SpawnMergeItem();
  EXPECT_EQ(Items().size(), 1u) << "one gold does not buy at the top price";

  game::SaveManager::instance->SavePlayerData();
  // Read back from the save, so the largest price is shown to survive being written and loaded
  // unchanged.
  const game::PlayerData saved = game::SaveManager::instance->Load();
  EXPECT_EQ(saved.gold, 1);
  EXPECT_EQ(saved.useGold, kTop);
}

// One attempt that must not buy: the gold and price, the two blocking conditions, and whether the
// full-board notice is expected.
struct Refusal {
  const char* name;
  int gold;
  int price;
  bool fullBoard;
  bool tutorialMessage;
  bool noticeShown;
};

class PurchaseRefusal : public Purchase, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PurchaseRefusal, ChangesNothingButTheFullBoardNotice) {
  const Refusal& c = GetParam();
  gold().currentGold = c.gold;
  board().useGold = c.price;
  if (c.fullBoard) {
    // Nine items a row, 110 apart: x runs from -440 to 440 and y takes 160, 50 and -60, which
    // makes 27 places. Item 10 lands in the second row at (-330, 50).
    for (int i = 0; i < board().maxMergeItemCount; ++i)
      Place(MergeItemType::HP, 1, {-440.f + float(i % 9) * 110, 160.f - float(i / 9) * 110});
    Settle();
  }
  guide().isInfoMessage = c.tutorialMessage;
  const size_t items = Items().size();
  // A sound in use would be missing from its pool, so an unchanged number means none was played.
  const size_t soundsWaiting = PoolNamed("AudioObject").poolLength();
  auto& button = board().reloadBtn->transform();
  // A copy, while button is a reference to the live transform. Reading the scale later would give
  // the pressed size.
  const glm::vec3 buttonScale = button.localScale();

  driver.Press(SpawnButton());
  // Three frames are enough to see the button react and far short of the 0.2 s after which holding
  // starts to buy.
  driver.Frames(3);
  const glm::vec3 pressedScale = button.localScale();
  driver.Release(SpawnButton());

  EXPECT_EQ(Items().size(), items);
  EXPECT_EQ(gold().currentGold, c.gold);
  EXPECT_EQ(board().useGold, c.price);
  EXPECT_EQ(PoolNamed("AudioObject").poolLength(), soundsWaiting) << "no sound";
  EXPECT_EQ(driver.IsActive("Canvas/Board/MaxMergeItemUI"), c.noticeShown);
  // Feedback only where a purchase could go ahead: a tutorial message blocks the purchase, not the feedback.
  const bool feedback = !c.fullBoard && c.gold >= c.price;
  // The tolerance of 0.01 keeps rounding from passing as a shrink. In the tutorial case 50 gold
  // covers a price of 0 and the board has room, so the button must shrink although nothing is
  // bought.
  EXPECT_EQ(pressedScale.x < buttonScale.x - 0.01f, feedback);
}

// Each case fails for one reason only. The full board and the tutorial message both come with
// enough gold, so the price cannot be what stops them.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRefusal,
                         ::testing::Values(Refusal{"GoldBelowPrice", 5, 6, false, false, false},
                                           Refusal{"FullBoard", 50, 0, true, false, true},
                                           Refusal{"TutorialMessageUp", 50, 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Purchase, HoldingBuysAfterAFifthOfASecondThenEveryTenthUntilTheGoldRunsOut) {
  driver.Press(SpawnButton());
  std::vector<int> boughtAtFrame;
  size_t seen = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    driver.Frames(1);
    // Notes the frame in which the list grew, which gives one entry per purchase as long as no
    // frame buys two. The size check below would catch two in one frame.
    if (Items().size() > seen) {
      seen = Items().size();
      boughtAtFrame.push_back(frame);
    }
  }
  driver.Release(SpawnButton());

  // 50 gold at a price rising by 1 from 0: 0 + 1 + ... + 9 = 45 buys ten, and 5 gold is short of 10.
  ASSERT_EQ(boughtAtFrame.size(), 10u);
  EXPECT_EQ(Items().size(), 10u) << "the release buys nothing more without gold";
  EXPECT_EQ(gold().currentGold, 5);
  EXPECT_EQ(board().useGold, 10);
  EXPECT_EQ(driver.Text("Canvas/Board/SpawnButton/PricePill/UseGoldText"), "10");
  // The first after 0.2 s of held frames (the press frame counts), then one every 0.1 s.
  EXPECT_GE(boughtAtFrame[0], 10);
  EXPECT_LE(boughtAtFrame[0], 12);
  for (size_t i = 1; i < boughtAtFrame.size(); ++i) {
    // A tenth of a second is 6 frames; 7 is allowed because the added-up frame times may fall just
    // short of the limit.
    EXPECT_GE(boughtAtFrame[i] - boughtAtFrame[i - 1], 6) << i;
    EXPECT_LE(boughtAtFrame[i] - boughtAtFrame[i - 1], 7) << i;
  }
  // Waits for the last items to land, so resting places are compared and not points along a
  // flight.
  driver.Seconds(0.8);
  EXPECT_GE(NearestPair(), 105.f) << "no two items overlap";
}

TEST_F(Purchase, AReleaseAfterAHoldBuysOneMore) {
  gold().currentGold = 1000;
  driver.Press(SpawnButton());
  // The hold buys at about 0.2, 0.3 and 0.4 s, so three items are there before the release adds
  // its own.
  driver.Seconds(0.45);
  const size_t held = Items().size();
  driver.Release(SpawnButton());
  EXPECT_GE(held, 3u);
  EXPECT_EQ(Items().size(), held + 1);
}

TEST_F(Purchase, ASecondItemBoughtWhileTheFirstFliesKeepsClearOfTheFirstOnesSpot) {
  // Spots are drawn at random, so twenty rounds make a missing check for reserved spots likely to
  // show.
  for (int round = 0; round < 20; ++round) {
    // The price keeps rising from round to round, so the gold is filled up each time and never
    // decides the result.
    gold().currentGold = 1000;
    board().SpawnMergeItem();
    board().SpawnMergeItem();
    // Both items are still flying, so only their reserved spots can keep them apart.
    ASSERT_EQ(board().reservedSpawnPositions.size(), 2u);
    const float r = board().GetTemplateApproxRadius(board().mergeItems.front().get());
    EXPECT_GE(glm::distance(board().reservedSpawnPositions[0], board().reservedSpawnPositions[1]),
              2 * r + board().spawnPadding);
    driver.Seconds(0.6);
    for (MergeItem* item : Items()) driver.world().Destroy(item->gameObject());
    // Lets the destroyed items leave the board, so the next round starts with an empty field.
    driver.Frames(1);
  }
}

// A held button buys while earlier items are still in flight and popping in at different sizes. A try that lies
// deep inside one of them must stay refused whatever the items after it: with room to spare, no two overlap.
class HeldPurchase : public BoardTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // The seed has to reach the driver when the fixture is built, before Load runs, so that the
  // whole run follows it.
  HeldPurchase() : BoardTest(DriverOptions{.seed = GetParam()}) {}
};

TEST_P(HeldPurchase, ItemsBoughtWithRoomToSpareNeverOverlap) {
  Load();
  driver.Seconds(1.0);
  driver.Press(SpawnButton());
  driver.Seconds(1.5);
  driver.Release(SpawnButton());
  driver.Seconds(1.0);
  const float r = board().GetTemplateApproxRadius(board().mergeItems.front().get());
  const auto items = Items();
  // Without enough items the pair check below would pass with little to compare. A new game's 50
  // gold pays for ten at most.
  ASSERT_GE(items.size(), 7u);
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_GE(glm::distance(Anchored(*items[i]), Anchored(*items[j])), 2 * r + board().spawnPadding) << i << ", " << j;
}

// Fixed seeds make each run repeatable: a failure comes back with the same spots.
INSTANTIATE_TEST_SUITE_P(Seeds, HeldPurchase, ::testing::Values(31, 7, 12345));

TEST_F(Purchase, AFullBoardTurnsTheFieldRedAndAShortPurseTheButtonGrey) {
  auto& fieldImage = *board().mergeFieldImage;
  auto& price = *board().useGoldText;
  auto& button = *board().reloadBtn->targetGraphic;
  EXPECT_EQ(fieldImage.sprite, board().mergeBlueField);
  EXPECT_EQ(price.color, engine::Color::White());
  EXPECT_EQ(button.color, engine::Color::White());

  // Place skips the search for a free spot, so all items may share one point. Only their number
  // matters for the red field.
  for (int i = 0; i < board().maxMergeItemCount; ++i) Place(MergeItemType::HP, 1, {0, 0});
  gold().currentGold = 3;
  board().useGold = 4;
  driver.Frames(1);
  EXPECT_EQ(fieldImage.sprite, board().mergeRedField);
  EXPECT_EQ(price.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(button.color, (engine::Color{0.4f, 0.4f, 0.4f, 1}));

  // One item fewer and gold equal to the price: both displays must switch back exactly at their
  // limits.
  driver.world().Destroy(Items().front()->gameObject());
  gold().currentGold = 4;
  // Two frames here, not one: the destroyed item has to drop out of the list before the field can
  // count as having room.
  driver.Frames(2);
  EXPECT_EQ(fieldImage.sprite, board().mergeBlueField);
  EXPECT_EQ(price.color, engine::Color::White());
  EXPECT_EQ(Items().size(), size_t(board().maxMergeItemCount - 1)) << "destroyed items leave the list";
}

// Weights for the kinds and for the levels, where entry 0 of levels stands for level 1, and the
// only outcome they may produce.
struct Draw {
  const char* name;
  std::vector<game::RoundMergeItemProbabilityData> kinds;
  std::vector<int> levels;
  std::vector<MergeItemType> expectedKinds;  // empty: any kind with a template
  int expectedLevel;
};

class WeightedDraw : public Purchase, public ::testing::WithParamInterface<Draw> {};

TEST_P(WeightedDraw, PicksTheKindAndLevelByTheStageWeights) {
  const Draw& c = GetParam();
  stage().mergeItemProbabilityData = c.kinds;
  stage().mergeLevelProbability = c.levels;
  // Forty draws, because a single one could hit the right kind or level by luck.
  for (int i = 0; i < 40; ++i) {
    auto [itemTemplate, level] = board().GetRandomItemAndLevelByProbability();
    ASSERT_NE(itemTemplate, nullptr);
    const MergeItemType kind = itemTemplate->GetComponent<MergeItem>()->mergeItemType;
    if (!c.expectedKinds.empty()) {
      EXPECT_THAT(c.expectedKinds, ::testing::Contains(kind)) << ToString(kind);
    }
    EXPECT_EQ(level, c.expectedLevel);
  }
}

using K = MergeItemType;
// With levels {0, 0, 5} only the third entry weighs anything, so each draw gives level 3 whatever
// the cap. With {0, 4} it is level 2. An empty table and one of zeros both give level 1, while
// kinds without any weight are drawn evenly from the templates.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedDraw,
    ::testing::Values(
        Draw{"OnlyOneKindWeighs", {{K::HP, 0}, {K::Boom, 7}}, {1}, {K::Boom}, 1},
        Draw{"LevelsBeyondTheCapAreNotLimited", {{K::Boom, 1}}, {0, 0, 5}, {K::Boom}, 3},
        Draw{"AllKindWeightsZeroDrawUniformly", {{K::HP, 0}, {K::Boom, 0}}, {0, 4}, {}, 2},
        Draw{"NoKindTableDrawsUniformly", {}, {}, {}, 1},
        Draw{"AllLevelWeightsZeroGiveLevelOne", {{K::HpHeal, 3}}, {0, 0}, {K::HpHeal}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Purchase, AWeightedKindWithoutATemplateDrawsAnyTemplate) {
  stage().mergeItemProbabilityData = {{K::HP, 5}};
  // HP keeps the whole weight but loses its template, so the draw must fall back to the remaining
  // ones instead of returning null.
  std::erase_if(board().mergeItems, [](const auto& t) { return t->template GetComponent<MergeItem>()->mergeItemType == K::HP; });
  for (int i = 0; i < 20; ++i) {
    auto [itemTemplate, level] = board().GetRandomItemAndLevelByProbability();
    ASSERT_NE(itemTemplate, nullptr);
    EXPECT_NE(itemTemplate->GetComponent<MergeItem>()->mergeItemType, K::HP);
  }
}

TEST_F(Purchase, WeightsThatAllWeighNothingAreNotDrawnFrom) {
  // One draw for the kind, none for the all-zero level table: the random source moves on by exactly one number.
  stage().mergeItemProbabilityData = {{K::Boom, 4}};
  stage().mergeLevelProbability = {0, 0, 0};
  // A copy of the generator in its present state. It makes the one draw expected, over the total
  // weight of 4, and if the game drew exactly as often, both give the same next number.
  engine::Random expected = driver.world().random;
  expected.Range(0, 4);
  const auto [itemTemplate, level] = board().GetRandomItemAndLevelByProbability();
  EXPECT_EQ(level, 1);
  EXPECT_EQ(driver.world().random.NextBits(), expected.NextBits());

  // With no template at all there is nothing to draw: no template, and nothing bought or paid for.
  board().mergeItems.clear();
  stage().mergeItemProbabilityData = {{K::Boom, 0}};
  EXPECT_EQ(board().GetRandomItemAndLevelByProbability().first, nullptr);
  board().SpawnMergeItem();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(gold().currentGold, 50);
  EXPECT_EQ(board().useGold, 0);
  // The failed purchase must leave an error in the log even though it changes neither gold nor
  // price.
  EXPECT_FALSE(driver.Errors().empty());
}

TEST_F(Purchase, AnItemBoughtAboveLevelOneShowsItsBorder) {
  // Entry 1 alone has weight, so the first item is level 2. The table is changed before the second
  // purchase, which then gives level 1 for comparison.
  stage().mergeLevelProbability = {0, 1};
  board().SpawnMergeItem();
  stage().mergeLevelProbability = {1};
  board().SpawnMergeItem();
  driver.Frames(1);
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Items()[0]->level, 2);
  EXPECT_TRUE(Items()[0]->niceUI->activeSelf());
  EXPECT_EQ(Items()[1]->level, 1);
  EXPECT_FALSE(Items()[1]->niceUI->activeSelf());
}

TEST_F(Purchase, TheFifthPurchaseAtGuideStepThreeShowsItsMessageOnce) {
  gold().currentGold = 1000;
  guide().currentGuideCount = 3;
  // Four purchases stop one short of the limit, so the message below is tied to the fifth and not
  // merely to the step.
  for (int i = 0; i < 4; ++i) board().SpawnMergeItem();
  EXPECT_FALSE(guide().isInfoMessage);
  board().SpawnMergeItem();
  EXPECT_TRUE(guide().isInfoMessage);
  driver.Seconds(2);
  EXPECT_EQ(driver.Text("Canvas/GuideMessageBox/GuideText"), "You can spend gold to generate new items!");
  board().SpawnMergeItem();
  EXPECT_EQ(board().spawnCount, 5) << "refused while the message is up";
  // Closing the message also moves the guide past step three, so the next purchase goes through
  // without bringing it back.
  guide().MessageBtn();
  board().SpawnMergeItem();
  EXPECT_FALSE(guide().isInfoMessage) << "the guide has moved on";
}

// A player who bought more than five before the step came is not left in a held battle.
TEST_F(Purchase, APurchaseAfterTheFifthCompletesStepThreeWhenTheGuideGetsThere) {
  gold().currentGold = 1000;
  guide().currentGuideCount = 2;
  // Seven purchases at step two set the counter beyond five. The eighth, at step three, must still
  // trigger the message, so the rule has to be at least five and not exactly five.
  for (int i = 0; i < 7; ++i) board().SpawnMergeItem();
  guide().currentGuideCount = 3;
  board().SpawnMergeItem();
  EXPECT_TRUE(guide().isInfoMessage);
}

TEST_F(Purchase, TheFifthPurchaseOutsideGuideStepThreeShowsNothing) {
  gold().currentGold = 1000;
  guide().currentGuideCount = 2;
  for (int i = 0; i < 6; ++i) board().SpawnMergeItem();
  // Searching the log for the start of the text also catches a message that came up and went away
  // again.
  EXPECT_FALSE(driver.log().Contains("You can spend gold"));
}

TEST_F(Purchase, TheFreeSpotSearchFallsBackWhereNoSpotIsFree) {
  const engine::GameObject* itemTemplate = board().mergeItems.front().get();
  // Three fallbacks in turn: no tries at all, an item too large for the field, and no template,
  // which gives the default radius of 50. The settings are put back in between so that each step
  // tests one cause.
  board().spawnMaxTries = 0;
  EXPECT_EQ(board().GetSpawnPositionNoOverlap(itemTemplate), glm::vec2(0, 0)) << "no tries";
  board().spawnMaxTries = 40;
  board().expectedItemScale = 10;  // wider than the field
  EXPECT_EQ(board().GetSpawnPositionNoOverlap(itemTemplate), glm::vec2(0, 0));
  board().expectedItemScale = 0.7f;
  EXPECT_EQ(board().GetTemplateApproxRadius(nullptr), 50.f);

  // A field packed with reserved spots: every try overlaps, and the least crowded one is taken.
  for (float x = -500; x <= 500; x += 20)
    for (float y = -240; y <= 240; y += 20) board().reservedSpawnPositions.push_back({x, y});
  const float r = board().GetTemplateApproxRadius(itemTemplate);
  // The reserved spots form a grid 20 units apart, so a point among them is never more than about
  // 14 from the nearest. An overlap is therefore certain.
  const glm::vec2 spot = board().GetSpawnPositionNoOverlap(itemTemplate);
  EXPECT_TRUE(board().IsOverlappingAt(spot, r));
  // The lower bound equals a distance of zero less the required spacing of 2r plus padding. The
  // chosen spot has to score better than that.
  EXPECT_GT(board().MinDistanceScore(spot, r), -2 * r - board().spawnPadding);
}

TEST_F(Purchase, ReservedSpotsAreReleasedNearThePointGiven) {
  // Measured from the origin, the spots lie at 0, about 0.42, 10 and exactly 0.5. With a radius of
  // 0.5 only the one at 10 stays, so the limit itself counts as near and all matches go, not just
  // the first.
  board().reservedSpawnPositions = {{0, 0}, {0.3f, 0.3f}, {10, 0}, {0.5f, 0}};
  board().RemoveReservedPositionNear({0, 0}, 0.5f);
  EXPECT_EQ(board().reservedSpawnPositions, (std::vector<glm::vec2>{{10, 0}}));
}

TEST_F(Purchase, ThePressShrinksTheButtonAndSpinsItsPictureUntilTheRelease) {
  auto& effect = board().reloadBtn->gameObject().GetComponent<game::ReloadButtonEffect>()->transform();
  auto& spinner = *board().reloadBtn->gameObject().GetComponent<game::ReloadButtonEffect>();
  // Copied before the press; effect refers to the live transform, whose scale changes while the
  // button is held.
  const glm::vec3 rest = effect.localScale();
  // Enough gold for the whole hold, since the button gives no feedback when the price cannot be
  // paid.
  gold().currentGold = 1000;
  driver.Press(SpawnButton());
  driver.Seconds(0.2);
  EXPECT_NEAR(effect.localScale().x, rest.x * 0.9f, 1e-3f);
  // Checked while the button is still down, so the inactive tween after the release shows that the
  // release stopped it.
  EXPECT_TRUE(spinner.rotateTween.IsActive());
  driver.Release(SpawnButton());
  driver.Seconds(0.2);
  EXPECT_NEAR(effect.localScale().x, rest.x, 1e-3f);
  EXPECT_FALSE(spinner.rotateTween.IsActive());
}

}  // namespace
}  // namespace test
