// Pressing, dragging and dropping items: the info panel, the dimming and hints while dragging, where a drop ends up,
// the tutorial's gate and the slot reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BoardFixture.h"
#include "engine/ui/PointerEventSystem.h"
#include "game/merge_board/EquipSlot.h"
#include "game/scenes/UiKit.h"

namespace test {
namespace {

using game::MergeItem;
using K = game::MergeItemType;

// Takes items from press to drop and checks the look and the outcome at each stage. Tests place
// items, settle them so that a resting place is recorded, and then either drag in one go or stop
// between moves to look at a drag under way. Two of them bypass the pointer and call
// UpdatePlusImageScale or OnDragEnd on the item, because they need exact distances. A refused drop
// sends the item back over a short flight, so its position is read 0.15 seconds later.
class Drag : public BoardTest {
 protected:
  void SetUp() override { Load(); }

  engine::GameObject& info() const { return *board().itemInfoUI; }
  float Alpha(const MergeItem& item) const { return item.GetComponent<engine::CanvasGroup>()->alpha; }
  engine::GameObject& plusPanel() const { return *game::GameManager::instance->plusPanel; }
  // A slot in the canvas at a point given in canvas units from the canvas centre.
  game::EquipSlot& SlotAt(glm::vec2 canvasPoint) {
    // The parent is the canvas and not the field, so the point is in canvas units and field
    // positions have to be converted first.
    engine::GameObject& canvas = game::GameManager::instance->canvas->gameObject();
    engine::RectTransform& rect = game::ui::Centered(driver.world(), "TestSlot", canvas, canvasPoint, {120, 120});
    auto& slot = rect.gameObject().AddComponent<game::EquipSlot>();
    slot.allowedTypes = {K::AttakPower, K::HP};
    return slot;
  }
};

TEST_F(Drag, APressEnlargesTheItemAndShowsItsInfoUntilTheRelease) {
  MergeItem& item = Place(K::HP, 2, {-200, 0});
  Settle();
  const glm::vec3 rest = item.transform().localScale();
  driver.Press(At(item));
  driver.Seconds(0.2);
  // The growth is relative to the resting scale: an item resting at 0.7 reaches 0.91. The 0.2
  // seconds before this let the change finish.
  EXPECT_NEAR(item.transform().localScale().x, rest.x * 1.3f, 1e-3f);
  EXPECT_TRUE(info().activeSelf());
  // Level 2 reads entry 1 of the kind's data.
  EXPECT_EQ(board().itemNameText->text, board().hpItemData[1].itemName);
  EXPECT_EQ(board().itemInfoText->text, board().hpItemData[1].itemInfo);
  EXPECT_EQ(board().itemAbilityText->text, "HP + " + game::MergeItemManager::FormatNumber(item.ability));
  EXPECT_EQ(board().itemlevelText->text, "Lv.2");
  EXPECT_NEAR(info().transform().position().y, item.transform().position().y + 0.06f, 1e-4f) << "just above the item";
  driver.Release(At(item));
  driver.Seconds(0.2);
  EXPECT_NEAR(item.transform().localScale().x, rest.x, 1e-3f);
  EXPECT_FALSE(info().activeSelf());
}

TEST_F(Drag, ABossShieldShowsNoInfo) {
  MergeItem& shield = Place(K::BossShield, 2, {-200, 0});
  Settle();
  driver.Press(At(shield));
  driver.Frames(2);
  EXPECT_FALSE(info().activeSelf());
  driver.Release(At(shield));
}

TEST_F(Drag, TheInfoPanelIsMirroredOnTheRightHalfAndItsTextsStillReadNormally) {
  MergeItem& left = Place(K::Boom, 1, {-200, 0});
  MergeItem& right = Place(K::Boom, 1, {200, 0});
  // An x of exactly 0 is the boundary case, and it counts as the right half.
  MergeItem& centre = Place(K::Boom, 1, {0, -150});
  Settle();
  // The absolute value is taken because a half turn may read as 180 or -180 degrees.
  auto yaw = [](const engine::GameObject& o) { return std::abs(o.transform().localEulerAngles().y); };
  for (auto [item, mirrored] : {std::pair{&left, false}, {&right, true}, {&centre, true}}) {
    driver.Tap(At(*item));
    EXPECT_NEAR(yaw(info()), mirrored ? 180.f : 0.f, 0.01f);
    for (engine::Text* label : info().GetComponentsInChildren<engine::Text>(true)) {
      EXPECT_NEAR(yaw(label->gameObject()), mirrored ? 180.f : 0.f, 0.01f);
      // Turned twice, a label faces the camera as it would unturned.
      EXPECT_GT((label->transform().rotation() * glm::vec3(1, 0, 0)).x, 0.99f);
    }
  }
}

TEST_F(Drag, DraggingDimsEveryItemButItsPartnersUntilTheDrop) {
  MergeItem& dragged = Place(K::HP, 2, {-300, 0});
  MergeItem& partner = Place(K::HP, 2, {300, 100});
  // This one shares only the kind with the dragged item and the next shares only the level; a
  // partner needs both.
  MergeItem& otherLevel = Place(K::HP, 1, {0, 100});
  MergeItem& otherKind = Place(K::AttakPower, 2, {300, -120});
  Settle();
  driver.Press(At(dragged));
  driver.MoveTo(FieldPoint({-250, -120}));
  driver.MoveTo(FieldPoint({-150, -130}));
  EXPECT_TRUE(dragged.isDragging);
  // Set to 0.8 as the drag begins, then lit again with its partners.
  EXPECT_FLOAT_EQ(Alpha(dragged), 1);
  // With raycasts off, the dragged item does not hide what lies under the pointer. The drop has to
  // turn them on again or the item could not be pressed afterwards.
  EXPECT_FALSE(dragged.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_FLOAT_EQ(Alpha(partner), 1);
  EXPECT_FLOAT_EQ(Alpha(otherLevel), 0.3f);
  EXPECT_FLOAT_EQ(Alpha(otherKind), 0.3f);
  EXPECT_EQ(dragged.gameObject().siblingIndex(), field().gameObject().childCount() - 1) << "drawn above the rest";
  driver.Release();
  for (MergeItem* item : {&dragged, &partner, &otherLevel, &otherKind}) EXPECT_FLOAT_EQ(Alpha(*item), 1);
  EXPECT_TRUE(dragged.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(dragged.startPos, Anchored(dragged)) << "dropped on an empty spot it rests there";
}

TEST_F(Drag, TheMergeHintLightsOnAnEqualItemUnderTheDraggedOne) {
  MergeItem& dragged = Place(K::Boom, 1, {-300, 0});
  MergeItem& partner = Place(K::Boom, 1, {200, 0});
  MergeItem& other = Place(K::HpHeal, 1, {-100, 0});
  Settle();
  driver.Press(At(dragged));
  driver.MoveTo(FieldPoint({-100, 0}));
  driver.MoveTo(FieldPoint({-100, 2}));
  EXPECT_FALSE(partner.mergeTrueEffect->activeSelf());
  EXPECT_FALSE(other.mergeTrueEffect->activeSelf()) << "not for another kind";
  // About 14 units from the partner's centre, which lights the hint; the next move, some 140 units
  // away, puts it out.
  driver.MoveTo(FieldPoint({190, 10}));
  EXPECT_TRUE(partner.mergeTrueEffect->activeSelf());
  driver.MoveTo(FieldPoint({60, 10}));
  EXPECT_FALSE(partner.mergeTrueEffect->activeSelf());
  // Back over the partner, so that the release happens with the hint lit.
  driver.MoveTo(FieldPoint({195, 5}));
  // The partner is merged away: only a handle may be asked about it afterwards.
  const engine::Handle<MergeItem> partnerLeft(&partner);
  driver.Release();
  // Holds in both outcomes: a dead handle ends the expression at once, and a partner that is still
  // alive must have its effect off.
  EXPECT_FALSE(partnerLeft && partnerLeft->mergeTrueEffect && partnerLeft->mergeTrueEffect->activeSelf());
}

TEST_F(Drag, TheDropToUseHintShowsForTheKindsUsedByDroppingThem) {
  for (auto [kind, shown] : {std::pair{K::Boom, true}, {K::AttackSpeedPotion, true}, {K::HpHeal, true},
                            {K::AttakPower, false}, {K::HP, false}, {K::BossShield, false}}) {
    SCOPED_TRACE(ToString(kind));
    MergeItem& item = Place(kind, 1, {-300, -100});
    Settle();
    driver.Press(At(item));
    driver.MoveTo(FieldPoint({-250, -60}));
    EXPECT_EQ(plusPanel().activeSelf(), shown);
    driver.Release();
    EXPECT_FALSE(plusPanel().activeSelf()) << "hidden at the drop";
    // Each kind starts from the same spot, so the last item has to be gone before the next is
    // placed, or the drop would not be on an empty spot.
    driver.world().Destroy(item.gameObject());
    driver.Frames(1);
  }
}

TEST_F(Drag, TheHintIconGrowsAsTheDraggedItemNearsIt) {
  MergeItem& item = Place(K::Boom, 1, {0, 0});
  Settle();
  engine::GameObject& icon = *game::GameManager::instance->plusImage;
  const auto* canvas = game::GameManager::instance->canvas.get();
  const glm::vec3 iconScreen = canvas->WorldToScreen(icon.transform().position());
  // Screen pixels from the icon straight down.
  for (auto [pixels, expected] : {std::pair{700.f, 1.f}, {600.f, 1.f}, {350.f, 1.4f}, {100.f, 1.8f}, {40.f, 1.8f}}) {
    SCOPED_TRACE(pixels);
    // Screen y grows downwards, so adding pixels goes below the icon.
    const glm::vec3 world = canvas->ScreenToWorld({iconScreen.x, iconScreen.y + pixels});
    item.transform().SetPosition(world);
    // Called repeatedly so the scale can settle, as the icon still has the size the case before
    // left it with.
    for (int i = 0; i < 120; ++i) item.UpdatePlusImageScale();
    EXPECT_NEAR(icon.transform().localScale().x, expected, 0.01f);
  }
}

TEST_F(Drag, ADropOnTwoItemsPicksTheNearerOne) {
  MergeItem& dragged = Place(K::AttakPower, 1, {-300, 0});
  MergeItem& far = Place(K::AttakPower, 1, {100, 0});
  MergeItem& near = Place(K::AttakPower, 1, {170, 0});
  Settle();
  // The drop is 50 units from the one at 100 and 20 from the one at 170, and both are equal
  // partners, so distance alone decides.
  DragTo(dragged, {150, 0});
  EXPECT_EQ(dragged.level, 2);
  driver.Frames(1);
  EXPECT_TRUE(MergeItem::Live(&far));
  EXPECT_EQ(Items().size(), 2u);
  const auto items = Items();
  // Only the address is compared; the merged item is gone and must not be read through this
  // reference.
  EXPECT_EQ(std::count(items.begin(), items.end(), &near), 0) << "the nearer one was merged away";
}

TEST_F(Drag, AUsableItemDroppedOnAnEmptySpotStaysThereAndLaterFliesBackThere) {
  MergeItem& bomb = Place(K::Boom, 1, {-300, 0});
  MergeItem& heal = Place(K::HpHeal, 1, {300, 0});
  Settle();
  DragTo(bomb, {-100, -100});
  // Read back from the item, so the return further down is compared with where it really came to
  // rest.
  const glm::vec2 spot = Anchored(bomb);
  EXPECT_EQ(bomb.startPos, spot);
  DragTo(bomb, {290, 5});  // onto another kind: back it goes, to the new spot
  driver.Seconds(0.15);
  EXPECT_EQ(Anchored(bomb), spot);
  EXPECT_EQ(heal.level, 1);
}

TEST_F(Drag, AnEquipmentItemDroppedOffTheBoardOverNothingFliesBack) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  DragTo(sword, {-300, 900});
  driver.Seconds(0.15);
  EXPECT_EQ(Anchored(sword), glm::vec2(-300, 0));
}

struct SlotCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  float distance;
  bool reaches;
};

// Drag already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SlotReach : public Drag, public ::testing::WithParamInterface<SlotCase> {};

TEST_F(Drag, AnEquipmentItemLetGoNearASlotOffTheBoardGoesToTheSlot) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  const glm::vec2 drop{-300, 800};
  // The drop is a field position and the slot takes canvas units, so the point goes from field to
  // world to canvas.
  const glm::vec3 dropWorld = field().transform().TransformPoint({drop.x, drop.y, 0});
  const glm::vec3 dropCanvas = game::GameManager::instance->canvas->transform().InverseTransformPoint(dropWorld);
  // The slot's centre is 60 units to the right of the drop, well within the reach of 130 tested
  // below.
  game::EquipSlot& slot = SlotAt(glm::vec2(dropCanvas.x, dropCanvas.y) + glm::vec2(60, 0));
  driver.Frames(1);
  DragTo(sword, drop);
  EXPECT_EQ(slot.equippedItem.get(), &sword);
  EXPECT_TRUE(driver.log().Contains("AttakPower 새로 장착됨"));
}

TEST_P(SlotReach, IsMeasuredInCanvasUnits) {
  MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
  Settle();
  const auto& canvas = game::GameManager::instance->canvas->transform();
  const glm::vec2 slotAt{-200, 300};  // over the battle field
  game::EquipSlot& slot = SlotAt(slotAt);
  driver.Frames(1);
  // Let go exactly at the distance asked, below the slot.
  sword.isDragging = true;
  // JustInside and AtTheReach differ by 0.1 unit, so the item is placed through its transform and
  // not along a pointer path.
  sword.transform().SetPosition(canvas.TransformPoint({slotAt.x, slotAt.y - GetParam().distance, 0}));
  // Left at its defaults, so the distance to the slot has to come from the item's own position.
  engine::PointerEventData data;
  sword.OnDragEnd(data);
  EXPECT_EQ(slot.equippedItem.get() == &sword, GetParam().reaches);
}

// The reach is exclusive: 129.9 still equips and 130 does not.
INSTANTIATE_TEST_SUITE_P(Cases, SlotReach,
                         ::testing::Values(SlotCase{"Near", 60, true}, SlotCase{"JustInside", 129.9f, true},
                                           SlotCase{"AtTheReach", 130, false}, SlotCase{"Beyond", 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drag, AtGuideStepsOneAndFourOnlyAMergeOrAUseGetsThrough) {
  for (int step : {1, 4}) {
    SCOPED_TRACE(step);
    guide().currentGuideCount = step;
    MergeItem& sword = Place(K::AttakPower, 1, {-300, 0});
    MergeItem& partner = Place(K::AttakPower, 1, {300, 0});
    MergeItem& heart = Place(K::HP, 1, {0, 120});
    Settle();
    // At other steps an item dropped here would stay and take this as its new resting place; at
    // these two it goes back.
    DragTo(sword, {-100, -100});  // an empty spot
    driver.Seconds(0.15);
    EXPECT_EQ(Anchored(sword), glm::vec2(-300, 0));
    EXPECT_FLOAT_EQ(Alpha(heart), 1) << "nothing stays dimmed";
    DragTo(sword, {-300, 900});  // off the board
    driver.Seconds(0.15);
    EXPECT_EQ(Anchored(sword), glm::vec2(-300, 0));
    // The merge below destroys the partner, so a handle is taken first.
    const engine::Handle<MergeItem> partnerLeft(&partner);
    DragTo(sword, {290, 5});
    EXPECT_EQ(sword.level, 2);
    driver.Frames(1);
    EXPECT_FALSE(partnerLeft) << "merged away";
    guide().MessageBtn();  // the step's message is up; continue, so the next case can merge
    // Items() returns a copy, so destroying items does not disturb the loop. The frame after it
    // clears them away before the next step places new ones at the same positions.
    for (MergeItem* item : Items()) driver.world().Destroy(item->gameObject());
    driver.Frames(1);
  }
}

TEST_F(Drag, MovesAndTheDropOfADragEndedByForceAreIgnored) {
  MergeItem& dragged = Place(K::HP, 1, {-300, 0});
  MergeItem& partner = Place(K::HP, 1, {300, 0});
  Settle();
  driver.Press(At(dragged));
  driver.MoveTo(FieldPoint({-250, 0}));
  driver.MoveTo(FieldPoint({-200, 0}));
  ASSERT_TRUE(dragged.isDragging);
  // What the board's forced release does to a dragged item; the finger is still down and keeps moving.
  dragged.isDragging = false;
  const glm::vec2 held = Anchored(dragged);
  driver.MoveTo(FieldPoint({100, 0}));
  // Ends exactly on the partner, where a drag still in force would merge on release; levels of 1
  // and two items left show that it did not.
  driver.MoveTo(FieldPoint({300, 0}));
  EXPECT_EQ(Anchored(dragged), held);
  driver.Release();
  EXPECT_EQ(dragged.level, 1);
  EXPECT_EQ(partner.level, 1);
  EXPECT_EQ(Items().size(), 2u);
}

}  // namespace
}  // namespace test
