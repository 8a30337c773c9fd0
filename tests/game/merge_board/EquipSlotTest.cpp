// The equipment slots of the battle scene: equipping from the board, refusals, swaps and merges in a slot, slot
// drags (move, swap, merge, unequip), the highlight under a dragged item and the turret's stats throughout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BoardFixture.h"
#include "game/merge_board/EquipSlot.h"
#include "game/scenes/UiKit.h"
#include "game/shared/FormatNumber.h"

namespace test {
namespace {

using game::EquipSlot;
using game::MergeItem;
using K = game::MergeItemType;

// Drives the loaded battle scene through the pointer or by direct EquipItem calls, then checks the
// slot's fields, the turret's stats, the board's list and the log against each other. Tests that
// are about a later step equip directly, so only the step under test goes through the pointer.
// Drags from the board use reference points, while drags that start in a slot use screen points.
class Equip : public BoardTest {
 protected:
  void SetUp() override {
    Load();
    // Past the opening fade, so the screenshots show the board.
    driver.Seconds(1);
  }

  // The lookup also finds inactive slots, which is how the tests reach slots 3 to 6 before they
  // are opened.
  EquipSlot& Slot(int n) const {
    return driver.Get<EquipSlot>("Canvas/Board/SlotBar/SkillSlot" + std::to_string(n));
  }
  // Opens a stage-gated slot, as its stage does.
  EquipSlot& Open(int n) const {
    EquipSlot& slot = Slot(n);
    slot.gameObject().SetActive(true);
    return slot;
  }
  // Both accessors dereference the scene's singleton, so they are valid only once SetUp has loaded
  // the scene.
  game::Player& turret() const { return *game::GameManager::instance->playerScript; }
  game::GameManager& game() const { return *game::GameManager::instance; }
  RefPoint SlotPoint(const EquipSlot& slot) const { return RefOfWorld(slot.transform().position()); }
  glm::vec2 SlotScreen(const EquipSlot& slot) const { return driver.ToScreen(SlotPoint(slot)); }
  // Compares addresses, not kind and level, so two identical swords on the board are still told
  // apart.
  bool Listed(const MergeItem& item) const {
    const auto items = Items();
    return std::find(items.begin(), items.end(), &item) != items.end();
  }
  // A settled board item dropped onto a slot by the pointer.
  MergeItem& DropNew(EquipSlot& slot, K kind, int level, glm::vec2 at = {-300, 0}) {
    MergeItem& item = Place(kind, level, at);
    // Must come before At(item), so the press lands where the item has come to rest.
    Settle();
    driver.Drag(At(item), SlotPoint(slot));
    // Returned whether the slot took, refused or merged the item. After a merge the dropped item
    // is gone and the reference must not be used; the merge test keeps a Handle for that reason.
    return item;
  }
  // Drags a slot's item by the pointer to a screen point and lets go there.
  void DragSlotTo(const EquipSlot& from, glm::vec2 screen) { driver.Drag(SlotScreen(from), screen); }
  std::string CountText() const { return driver.Text("Canvas/Board/CountBox/MergeItemCountText"); }
  void Shot(const char* name) {
    // Without MD_SHOT_DIR set, no picture is written and the test runs the same.
    if (const char* dir = std::getenv("MD_SHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / name, &error)) << error;
    }
  }
};

TEST_F(Equip, TheSceneHasTwoSlotsFromTheStartAndFourGatedByStage) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    // Slots 1 and 2 are active from the start, 3 to 6 are not, yet all six already have their
    // allowed kinds and start empty.
    EXPECT_EQ(Slot(n).gameObject().activeSelf(), n <= 2);
    EXPECT_FALSE(Slot(n).allowedTypes.empty());
    EXPECT_FALSE(Slot(n).equippedItem);
  }
  auto& stage = *game::StageManager::instance;
  // Compared by address: the stage must hold the very slots found by path, or it would open a
  // different one.
  EXPECT_EQ(stage.skillSlot3.get(), &Slot(3).gameObject());
  EXPECT_EQ(stage.skillSlot6.get(), &Slot(6).gameObject());
  EXPECT_THAT(Slot(1).allowedTypes, ::testing::ElementsAre(K::AttakPower));
  EXPECT_THAT(Slot(2).allowedTypes, ::testing::ElementsAre(K::HP));
  // Slot 5 takes two kinds, and their order in the list does not matter.
  EXPECT_THAT(Slot(5).allowedTypes, ::testing::UnorderedElementsAre(K::AttakPower, K::HP));
  // What each slot takes is written on it.
  EXPECT_EQ(driver.Text("Canvas/Board/SlotBar/SkillSlot1/EmptyHint/Caption"), "공격력");
  EXPECT_EQ(driver.Text("Canvas/Board/SlotBar/SkillSlot2/EmptyHint/Caption"), "체력");
}

TEST_F(Equip, AnAttackItemRaisesTheAttackWhileEquippedAndDraggingItOutTakesItOffAgain) {
  // Read before anything is equipped. Later expectations are relative to it, so they hold whatever
  // the authored numbers are.
  const float attack = turret().attackPower;
  const std::string empty = "0/" + std::to_string(board().maxMergeItemCount);
  const std::string one = "1/" + std::to_string(board().maxMergeItemCount);
  MergeItem& sword = DropNew(Slot(1), K::AttakPower, 1);
  const float ability = sword.ability;
  // With an ability of 0 the checks below would pass even if no bonus were applied, so the test
  // stops here.
  ASSERT_GT(ability, 0);
  EXPECT_EQ(Slot(1).equippedItem.get(), &sword);
  EXPECT_FLOAT_EQ(turret().attackPower, attack + ability);
  EXPECT_EQ(turret().attackPowerText->text, game::FormatNumber(attack + ability));
  EXPECT_TRUE(game().upgradeUIPanel->activeSelf());
  // The panel's number runs up over time, while the turret's own text above is already final.
  driver.Seconds(1);
  EXPECT_EQ(game().abilityText->text, game::FormatNumber(attack + ability)) << "the panel counted up to it";
  EXPECT_EQ(game().upgradeText->text, "▲" + game::FormatNumber(ability));
  // How it sits in the slot.
  EXPECT_EQ(sword.gameObject().parent(), &Slot(1).gameObject());
  // Anchored positions are relative to the parent, so (0, 0) here is measured in the slot and the
  // (-300, 0) further down in the field.
  EXPECT_EQ(Anchored(sword), glm::vec2(0, 0));
  EXPECT_EQ(sword.transform().localScale(), glm::vec3(0.7f));
  EXPECT_FALSE(Listed(sword));
  EXPECT_EQ(CountText(), empty) << "the count shows what the board holds";
  // With raycasts off, the pointer passes through the item to the slot beneath it. Releasing the
  // item must turn them on again, or it could not be picked up from the board.
  EXPECT_FALSE(sword.canvasGroup->blocksRaycasts);
  EXPECT_FALSE(sword.canvasGroup->interactable);
  EXPECT_FLOAT_EQ(sword.levelText->fontSize, EquipSlot::kEquippedFontSize);
  EXPECT_TRUE(Slot(1).slotEffect->enabled());
  EXPECT_TRUE(Slot(1).unequipButton->gameObject().activeSelf());
  EXPECT_TRUE(driver.log().Contains("AttakPower 새로 장착됨"));
  Shot("equipped.png");

  // Out of the slot and down onto the board, well past the unequip distance.
  DragSlotTo(Slot(1), driver.ToScreen(FieldPoint({0, 0})));
  // Gives the item time to travel back before its position is read.
  driver.Seconds(0.3);
  EXPECT_FALSE(Slot(1).equippedItem);
  EXPECT_FLOAT_EQ(turret().attackPower, attack);
  EXPECT_TRUE(Listed(sword));
  EXPECT_EQ(CountText(), one);
  EXPECT_EQ(sword.gameObject().parent(), &field().gameObject());
  EXPECT_EQ(Anchored(sword), glm::vec2(-300, 0)) << "back to where it rested";
  EXPECT_TRUE(sword.canvasGroup->blocksRaycasts);
  EXPECT_FLOAT_EQ(sword.levelText->fontSize, EquipSlot::kFieldFontSize);
  EXPECT_FALSE(Slot(1).slotEffect->enabled());
  EXPECT_TRUE(Slot(1).unequipButton->gameObject().activeSelf()) << "nothing hides it again";
  EXPECT_TRUE(driver.log().Contains("슬롯에서 아이템 해제됨 (드래그로 해제)"));
}

TEST_F(Equip, RefusedItemsFlyBackAndStayOnTheBoard) {
  // Taken from the current stage, since the level at which merging stops is the stage's to set.
  const int cap = game::StageManager::instance->CurrentStageAsset().mergeItemMaxLevel;
  MergeItem& heart = DropNew(Slot(1), K::HP, 1);
  driver.Seconds(0.2);
  EXPECT_TRUE(driver.log().Contains("HP 타입은 이 슬롯에 장착할 수 없습니다."));
  EXPECT_TRUE(Listed(heart));
  EXPECT_EQ(Anchored(heart), glm::vec2(-300, 0));

  MergeItem& top = Place(K::AttakPower, cap, {300, 0});
  Settle();
  // Equipped directly, so the one pointer drop in this half is the one that must be refused.
  Slot(1).EquipItem(top);
  // Read with the top item already in, so an unchanged value means the refused drop added nothing
  // and took nothing away.
  const float attack = turret().attackPower;
  // Same kind and same level would normally merge. At the cap the slot must refuse it rather than
  // fall back to a swap.
  MergeItem& other = DropNew(Slot(1), K::AttakPower, cap, {-100, 100});
  driver.Seconds(0.2);
  EXPECT_TRUE(driver.log().Contains("AttakPower은 이미 MAX 레벨입니다. 병합 불가."));
  EXPECT_TRUE(Listed(other));
  EXPECT_EQ(Anchored(other), glm::vec2(-100, 100));
  EXPECT_EQ(Slot(1).equippedItem.get(), &top);
  EXPECT_FLOAT_EQ(turret().attackPower, attack);
}

TEST_F(Equip, ASwapInTheSlotShowsTheNetChangeAndSendsTheOldItemBack) {
  const float attack = turret().attackPower;
  MergeItem& first = DropNew(Slot(1), K::AttakPower, 1);
  // The levels differ, so the slot swaps instead of merging.
  MergeItem& second = DropNew(Slot(1), K::AttakPower, 2, {200, 0});
  EXPECT_EQ(Slot(1).equippedItem.get(), &second);
  // The old item's bonus has to go as the new one comes: with abilities of 10 and 25 the attack
  // ends 25 above the start, not 35.
  EXPECT_FLOAT_EQ(turret().attackPower, attack + second.ability);
  EXPECT_TRUE(driver.log().Contains("기존 AttakPower(Lv.1) → 새 AttakPower(Lv.2) 로 교체"));
  driver.Seconds(1.5);
  EXPECT_EQ(game().abilityText->text, game::FormatNumber(attack + second.ability));
  // The panel shows the net change: going from an ability of 10 to one of 25 reads as a rise of
  // 15.
  EXPECT_EQ(game().upgradeText->text, "▲" + game::FormatNumber(second.ability - first.ability));
  EXPECT_TRUE(Listed(first));
  EXPECT_EQ(Anchored(first), glm::vec2(-300, 0));
  EXPECT_TRUE(first.canvasGroup->blocksRaycasts);

  // The lower one back in: the fall panel, from the swap's start to its end.
  driver.Drag(At(first), SlotPoint(Slot(1)));
  driver.Seconds(1.5);
  EXPECT_FLOAT_EQ(turret().attackPower, attack + first.ability);
  EXPECT_EQ(game().abilityText->text, game::FormatNumber(attack + first.ability));
  // The arrow carries the direction, so the amount behind it is the same positive difference as in
  // the rise.
  EXPECT_EQ(game().upgradeText->text, "▼" + game::FormatNumber(second.ability - first.ability));
}

TEST_F(Equip, ReplacingAttackByHpShowsOnlyTheHpRise) {
  EquipSlot& both = Open(5);
  // The slot has only just been activated, so a frame runs before anything is dropped on it.
  driver.Frames(1);
  const float hp = turret().maxHp;
  DropNew(both, K::AttakPower, 1);
  MergeItem& heart = DropNew(both, K::HP, 1, {200, 0});
  driver.Seconds(1.5);
  EXPECT_FLOAT_EQ(turret().maxHp, hp + heart.ability);
  // The swap also takes the attack bonus away, but the panel must carry the heart and the HP
  // amount, not the fall in attack.
  EXPECT_EQ(game().upgradePanelIcon->sprite, game().heartSprite);
  EXPECT_EQ(game().upgradeText->text, "▲" + game::FormatNumber(heart.ability));
}

TEST_F(Equip, AMergeInTheSlotRaisesTheBonusByTheDifference) {
  const float attack = turret().attackPower;
  MergeItem& held = DropNew(Slot(1), K::AttakPower, 1);
  // Copied out because the merge changes the held item in place.
  const float before = held.ability;
  MergeItem& dropped = Place(K::AttakPower, 1, {200, 0});
  Settle();
  // The handle turns empty once the item is destroyed, so it can be tested where the plain
  // reference could not be touched.
  const engine::Handle<MergeItem> droppedLeft(&dropped);
  driver.Drag(At(dropped), SlotPoint(Slot(1)));
  driver.Frames(1);
  EXPECT_FALSE(droppedLeft) << "merged away";
  EXPECT_EQ(held.level, 2);
  EXPECT_GT(held.ability, before);
  // The old bonus is replaced, not added to: if the ability goes from 10 to 25, the turret stands
  // 25 above its base, not 35.
  EXPECT_FLOAT_EQ(turret().attackPower, attack + held.ability) << "the bonus is the new ability";
  EXPECT_TRUE(Items().empty());
}

TEST_F(Equip, AMergeRefusedWhileATutorialMessageIsUpLosesNothing) {
  MergeItem& held = DropNew(Slot(1), K::AttakPower, 1);
  const float attack = turret().attackPower;
  // Raised only after the first item is in, so the merge alone meets the message.
  guide().isInfoMessage = true;
  MergeItem& dropped = DropNew(Slot(1), K::AttakPower, 1, {200, 0});
  driver.Seconds(0.2);
  EXPECT_EQ(held.level, 1);
  EXPECT_TRUE(Listed(dropped)) << "back on the board";
  EXPECT_EQ(Anchored(dropped), glm::vec2(200, 0));
  EXPECT_FLOAT_EQ(turret().attackPower, attack);

  // The same between two slots: the dragged item goes back into its own slot.
  EquipSlot& other = Open(3);
  driver.Frames(1);
  // Lowered for a moment so that the direct equip goes through, then raised again before the drag
  // that has to be refused.
  guide().isInfoMessage = false;
  other.EquipItem(dropped);
  guide().isInfoMessage = true;
  DragSlotTo(Slot(1), SlotScreen(other));
  EXPECT_EQ(Slot(1).equippedItem.get(), &held);
  EXPECT_EQ(other.equippedItem.get(), &dropped);
  // The base was read with the held item already in, so only the second slot's bonus comes on top.
  EXPECT_FLOAT_EQ(turret().attackPower, attack + dropped.ability);
}

TEST_F(Equip, AtGuideStepOneEquippingChangesNothing) {
  guide().currentGuideCount = 1;
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  const float attack = turret().attackPower;
  // The call must leave the item on the board's list; dropping it from there without filling the
  // slot would lose it.
  Slot(1).EquipItem(sword);
  EXPECT_FALSE(Slot(1).equippedItem);
  EXPECT_TRUE(Listed(sword));
  EXPECT_FLOAT_EQ(turret().attackPower, attack);
}

TEST_F(Equip, AtGuideStepTwoEquippingAnEmptySlotShowsTheStepMessage) {
  // Set after the scene has loaded and before the drop, because the message depends on the step at
  // the moment of equipping.
  guide().currentGuideCount = 2;
  DropNew(Slot(1), K::AttakPower, 1);
  EXPECT_TRUE(driver.log().Contains("Merge and equip materials to power up!"));
}

// The pixels count from the point where the drag begins, not from the press.
struct DistanceCase {
  const char* name;
  float pixels;
  bool releases;
};

// Equip already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class SlotDragDistance : public Equip, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SlotDragDistance, DecidesBetweenSnappingBackAndReleasing) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  Slot(1).EquipItem(sword);
  // A released item goes to its startPos, so this one must end at the field's centre and not at
  // the (-300, 0) where it was placed.
  sword.startPos = {0, 0};  // as a restored item has
  // Includes the sword's bonus, which is why a release is expected to subtract its ability.
  const float attack = turret().attackPower;
  const glm::vec2 start = SlotScreen(Slot(1));
  driver.Press(start);
  // The drag begins at its first move past the threshold; the distance counts from there.
  const glm::vec2 begin = start + glm::vec2(0, 20);
  driver.MoveTo(begin);
  driver.MoveTo(begin + glm::vec2(0, GetParam().pixels));
  driver.Release();
  driver.Seconds(0.3);
  if (GetParam().releases) {
    EXPECT_FALSE(Slot(1).equippedItem);
    EXPECT_FLOAT_EQ(turret().attackPower, attack - sword.ability);
    EXPECT_LT(glm::length(Anchored(sword)), 1e-3f) << "to the field's centre";
  } else {
    EXPECT_EQ(Slot(1).equippedItem.get(), &sword);
    EXPECT_EQ(sword.gameObject().parent(), &Slot(1).gameObject());
    EXPECT_EQ(Anchored(sword), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(turret().attackPower, attack);
  }
}

// The last two cases pin the edge: exactly 120 pixels keeps the item, 121 releases it.
INSTANTIATE_TEST_SUITE_P(Cases, SlotDragDistance,
                         ::testing::Values(DistanceCase{"Short", 60, false}, DistanceCase{"AtTheDistance", 120, false},
                                           DistanceCase{"OnePixelMore", 121, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Equip, MovingBetweenSlotsKeepsTheStatsEvenOnADamagedTurret) {
  EquipSlot& hpSlot = Open(4);
  driver.Frames(1);
  MergeItem& heart = Place(K::HP, 1, {-300, 0});
  Settle();
  Slot(2).EquipItem(heart);
  // Hurt below the item's own bonus: taking it off and putting it back would heal.
  turret().currentHp = heart.ability / 2;
  // The field was written directly, so the stat display is brought up to date by hand.
  turret().StatUIUpdate();
  const float hp = turret().currentHp, maxHp = turret().maxHp;
  DragSlotTo(Slot(2), SlotScreen(hpSlot));
  EXPECT_EQ(hpSlot.equippedItem.get(), &heart);
  EXPECT_FALSE(Slot(2).equippedItem);
  EXPECT_FALSE(Slot(2).slotEffect->enabled());
  EXPECT_TRUE(hpSlot.slotEffect->enabled());
  EXPECT_FLOAT_EQ(turret().currentHp, hp);
  EXPECT_FLOAT_EQ(turret().maxHp, maxHp);
  EXPECT_EQ(heart.gameObject().parent(), &hpSlot.gameObject());
  EXPECT_TRUE(driver.log().Contains("[EquipSlot] 아이템 이동 완료 (스탯 중복 없음)"));
}

TEST_F(Equip, ASlotDragOntoASlotOfAnotherKindSnapsBack) {
  MergeItem& heart = Place(K::HP, 1, {-300, 0});
  Settle();
  Slot(2).EquipItem(heart);
  // A slot that refuses a dragged item sends it back to the slot it came from, not to the board.
  DragSlotTo(Slot(2), SlotScreen(Slot(1)));
  EXPECT_EQ(Slot(2).equippedItem.get(), &heart);
  EXPECT_EQ(heart.gameObject().parent(), &Slot(2).gameObject());
  EXPECT_TRUE(driver.log().Contains("[EquipSlot] HP 타입은 SkillSlot1에 장착 불가"));
}

TEST_F(Equip, SwapsBetweenSlotsNeedBothSlotsToTakeTheOtherKind) {
  EquipSlot& both5 = Open(5);
  EquipSlot& both6 = Open(6);
  driver.Frames(1);
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  MergeItem& heart = Place(K::HP, 2, {300, 0});
  MergeItem& sword2 = Place(K::AttakPower, 2, {0, 100});
  Settle();
  Slot(1).EquipItem(sword);
  both5.EquipItem(heart);
  both6.EquipItem(sword2);
  // A value this low makes any healing on the way visible, as HP items change slots below.
  turret().currentHp = 3;
  const float attack = turret().attackPower, hp = turret().currentHp, maxHp = turret().maxHp;

  // The attack-only slot cannot take the HP item in exchange: both stay where they were.
  DragSlotTo(Slot(1), SlotScreen(both5));
  EXPECT_EQ(Slot(1).equippedItem.get(), &sword);
  EXPECT_EQ(both5.equippedItem.get(), &heart);
  EXPECT_EQ(sword.gameObject().parent(), &Slot(1).gameObject());
  EXPECT_TRUE(driver.log().Contains("[EquipSlot] HP 타입은 SkillSlot1에 장착 불가"));

  // Two slots that take both kinds swap, and the turret is as it was.
  DragSlotTo(both5, SlotScreen(both6));
  EXPECT_EQ(both5.equippedItem.get(), &sword2);
  EXPECT_EQ(both6.equippedItem.get(), &heart);
  EXPECT_EQ(heart.gameObject().parent(), &both6.gameObject());
  EXPECT_LT(glm::length(Anchored(heart)), 1e-3f);
  EXPECT_FLOAT_EQ(turret().attackPower, attack);
  EXPECT_FLOAT_EQ(turret().currentHp, hp);
  EXPECT_FLOAT_EQ(turret().maxHp, maxHp);
  EXPECT_TRUE(driver.log().Contains("[EquipSlot] 슬롯 간 교체 완료 (스탯 유지, UI 없음)"));
}

TEST_F(Equip, AMergeBetweenSlotsLeavesTheMergedItemsBonusOnly) {
  EquipSlot& third = Open(3);
  driver.Frames(1);
  // Read before either item is equipped, so it holds no bonus at all.
  const float attack = turret().attackPower;
  MergeItem& a = Place(K::AttakPower, 1, {-300, 0});
  MergeItem& b = Place(K::AttakPower, 1, {300, 0});
  Settle();
  Slot(1).EquipItem(a);
  third.EquipItem(b);
  DragSlotTo(Slot(1), SlotScreen(third));
  driver.Frames(1);
  EXPECT_FALSE(Slot(1).equippedItem);
  EXPECT_FALSE(Slot(1).slotEffect->enabled());
  // The item in the target slot survives and levels up, while the dragged one is used up.
  EXPECT_EQ(third.equippedItem.get(), &b);
  EXPECT_EQ(b.level, 2);
  // Both old bonuses must go: two items of 10 that merge into one of 25 leave 25 on the turret,
  // not 35 or 45.
  EXPECT_FLOAT_EQ(turret().attackPower, attack + b.ability);
  EXPECT_TRUE(driver.log().Contains("[EquipSlot] AttakPower 병합 완료!"));
}

TEST_F(Equip, TheUnequipButtonSendsTheItemBackAndAnEmptySlotOnlyLogs) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  const float attack = turret().attackPower;
  Slot(1).EquipItem(sword);
  driver.Frames(1);
  const auto& button = *Slot(1).unequipButton;
  // Taps the real button, so its link to the slot is tested as well as the unequipping itself.
  driver.Tap(RefOfWorld(button.transform().position()));
  driver.Seconds(0.3);
  EXPECT_FALSE(Slot(1).equippedItem);
  EXPECT_FLOAT_EQ(turret().attackPower, attack);
  EXPECT_EQ(Anchored(sword), glm::vec2(-300, 0));
  // Cleared so that the message checked below can only come from the second unequip.
  driver.ClearLog();
  Slot(1).UnequipItem();
  EXPECT_TRUE(driver.log().Contains("장착된 아이템이 없습니다."));
  EXPECT_TRUE(Listed(sword));
}

TEST_F(Equip, ASlotGrowsUnderADraggedItemAndShrinksWhenItLeaves) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  EquipSlot& slot = Slot(1);
  const glm::vec3 rest = slot.transform().localScale();
  driver.Press(At(sword));
  // A short first move gets the drag going before the item is taken to the slot.
  driver.MoveTo(FieldPoint({-250, 0}));
  // The test area lies toward the slot's upper right.
  const auto corners = slot.GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites. On a slot 150 wide, 0.78 of the way is 117 from the
  // left edge, 42 right of the centre.
  const glm::vec3 upperRight = corners[0] + (corners[2] - corners[0]) * 0.78f;
  driver.MoveTo(RefOfWorld(upperRight));
  driver.Seconds(0.3);
  EXPECT_TRUE(slot.isScaledUp());
  EXPECT_EQ(EquipSlot::activeSlot(), &slot);
  EXPECT_NEAR(slot.transform().localScale().x, rest.x * 1.15f, 1e-3f);
  Shot("slot-highlight.png");
  driver.MoveTo(FieldPoint({0, 0}));
  driver.Seconds(0.3);
  EXPECT_FALSE(slot.isScaledUp());
  // The active slot is shared by all slots, so leaving must clear it as well as shrink the slot.
  EXPECT_EQ(EquipSlot::activeSlot(), nullptr);
  EXPECT_NEAR(slot.transform().localScale().x, rest.x, 1e-3f);
  // Let go only after the checks, since the highlight belongs to a drag still under way.
  driver.Release();
}

TEST_F(Equip, OfTwoSlotsAtEqualDistanceTheOneGrownFirstStays) {
  engine::GameObject& canvas = game().canvas->gameObject();
  // Both slots get the same place and size, so distance cannot decide between them.
  auto slotAt = [&](const char* name) -> EquipSlot& {
    auto& rect = game::ui::Centered(driver.world(), name, canvas, {-200, 300}, {150, 150});
    auto& slot = rect.gameObject().AddComponent<EquipSlot>();
    slot.allowedTypes = {K::AttakPower};
    return slot;
  };
  EquipSlot& first = slotAt("SlotA");
  EquipSlot& second = slotAt("SlotB");
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  driver.Press(At(sword));
  driver.MoveTo(FieldPoint({-250, 0}));
  const auto corners = first.GetComponent<engine::RectTransform>()->GetWorldCorners();
  // The point lies inside both slots, but only one may grow and become the active one.
  driver.MoveTo(RefOfWorld(corners[0] + (corners[2] - corners[0]) * 0.78f));
  driver.Seconds(0.3);
  EXPECT_TRUE(first.isScaledUp());
  EXPECT_FALSE(second.isScaledUp());
  EXPECT_EQ(EquipSlot::activeSlot(), &first);
  driver.Release();
}

}  // namespace
}  // namespace test
