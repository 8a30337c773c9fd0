// The field swap on the real battle scene: the merge field flips over to the boss merge field with its shield
// items and back, in real time; the spawn button buys nothing meanwhile; what a swap leaves behind is cleared.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "../merge_board/BoardFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PressEvents.h"
#include "game/game_flow/GameManager.h"
#include "game/tutorial/GuideManager.h"

namespace test {
namespace {

using game::MergeItem;
using game::MergeItemType;

// Local pitch in degrees with its sign kept, so the tests can tell a field turning away (above 30)
// from one coming in from the far side (below -10).
float PitchOf(const engine::GameObject& object) {
  return glm::degrees(glm::eulerAngles(object.transform().localRotation()).x);
}

// The battle scene with 100000 gold in hand, so a tap that buys nothing during a swap cannot be
// put down to the price. Swap and SwapBack drive the manager directly, so no boss is needed.
class FieldSwap : public BoardTest {
 protected:
  FieldSwap() {
    Load();
    gold().currentGold = 100000;
    gold().UpdateGoldUI();
  }
  static game::GameManager& Game() { return *game::GameManager::instance; }
  engine::GameObject& FieldSide() { return Game().mergeField->gameObject(); }
  engine::GameObject& BossField() { return *Game().bossMergeField; }
  // The swap as the boss starts it: the flag goes up right after.
  void Swap() {
    Game().MergeFieldChange();
    Game().isSkillActive = true;
  }
  void SwapBack() {
    // The flag comes down after the call, not before: MergeFieldReChange does nothing unless
    // isSkillActive is set, so the other order would leave the boss field up.
    Game().MergeFieldReChange();
    Game().isSkillActive = false;
  }
  // Live copies from the manager's own list, in marker order: index i stands at
  // bossShieldItemPos[i]. The pointers are raw and go stale once a merge or a swap back destroys
  // their object.
  std::vector<MergeItem*> Copies() {
    std::vector<MergeItem*> out;
    for (const auto& copy : Game().spawnedBossItems)
      if (copy && !copy->isDestroying()) out.push_back(copy->GetComponent<MergeItem>());
    return out;
  }
  size_t CopiesInScene() {
    // Counts by searching the world, not the manager's list, so a copy that the list has lost
    // track of still shows up. The parent check keeps out shield items lying elsewhere, such as on
    // the ordinary merge field.
    size_t n = 0;
    for (const MergeItem* item : driver.world().FindObjectsOfType<MergeItem>())
      if (item->mergeItemType == MergeItemType::BossShield && !item->gameObject().isDestroying() &&
          item->gameObject().parent() == &BossField())
        ++n;
    return n;
  }
};

TEST_F(FieldSwap, DuringTheSwapTheSpawnButtonBuysNothingAndAfterTheSwapBackItBuysAgain) {
  TapSpawn();
  driver.Seconds(0.6);
  ASSERT_EQ(Items().size(), 1u);
  Swap();
  driver.Seconds(0.4);
  EXPECT_TRUE(Game().reloadFalseUI->activeInHierarchy()) << "the notice says the button is off";
  TapSpawn();
  driver.Seconds(0.6);
  EXPECT_EQ(Items().size(), 1u);
  SwapBack();
  driver.Seconds(0.4);
  EXPECT_FALSE(Game().reloadFalseUI->activeInHierarchy());
  TapSpawn();
  driver.Seconds(0.6);
  EXPECT_EQ(Items().size(), 2u);
}

TEST_F(FieldSwap, ASwapEndsARunningHoldOnTheSpawnButton) {
  driver.Press(SpawnButton());
  driver.Seconds(0.45);  // the hold has bought some already
  // The count is read here because the number bought depends on the hold's repeat rate. It must be
  // at least 2: a single item would not show that the hold was repeating.
  const size_t bought = Items().size();
  ASSERT_GE(bought, 2u);
  Swap();
  driver.Seconds(1);
  EXPECT_EQ(Items().size(), bought);
  driver.Release();
  driver.Seconds(0.6);
  EXPECT_EQ(Items().size(), bought) << "the release after the swap buys nothing either";
}

TEST_F(FieldSwap, FourMarkersGiveFourCopiesAndTheSwapBackDestroysThoseLeftAfterAMerge) {
  ASSERT_EQ(Game().bossShieldItemPos.size(), 4u);
  Swap();
  driver.Seconds(0.4);
  std::vector<MergeItem*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  for (size_t i = 0; i < copies.size(); ++i)
    EXPECT_LT(glm::distance(copies[i]->transform().position(), Game().bossShieldItemPos[i]->transform().position()),
              1e-3f);
  EXPECT_TRUE(Items().empty()) << "the copies are not board items";
  driver.Seconds(0.5);
  driver.Drag(At(*copies[0]), At(*copies[1]));
  driver.Seconds(0.3);
  EXPECT_EQ(CopiesInScene(), 3u) << "two copies merged into one";
  SwapBack();
  driver.Seconds(0.4);
  EXPECT_EQ(CopiesInScene(), 0u);
  EXPECT_TRUE(Game().spawnedBossItems.empty());
}

// The dragged item survives a merge with its level raised by one, and the item it is dropped on is
// destroyed. So copies[0] and copies[2] go from 2 to 3, then copies[2] takes copies[0] and reaches
// 4. copies[1], copies[3] and at last copies[0] must not be read after their merges.
TEST_F(FieldSwap, TheFourCopiesMergeIntoOneShieldThatRaisesTheBossShieldOverTheTurret) {
  Swap();
  driver.Seconds(0.8);
  std::vector<MergeItem*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  for (MergeItem* copy : copies) EXPECT_EQ(copy->level, 2);
  driver.Drag(At(*copies[0]), At(*copies[1]));
  driver.Seconds(0.3);
  driver.Drag(At(*copies[2]), At(*copies[3]));
  driver.Seconds(0.3);
  driver.Drag(At(*copies[2]), At(*copies[0]));
  driver.Seconds(0.3);
  ASSERT_EQ(CopiesInScene(), 1u);
  ASSERT_EQ(copies[2]->level, 4);
  // Reaching level 4 does not raise the shield by itself; dropping the item outside the board
  // does.
  EXPECT_FALSE(Game().bossShieldActive);
  driver.Drag(At(*copies[2]), RefPoint{540, 500});  // off the board, onto the battle field
  driver.Seconds(0.3);
  EXPECT_TRUE(Game().bossShieldActive);
  EXPECT_TRUE(Game().bossShield->activeSelf());
  EXPECT_EQ(CopiesInScene(), 0u);
}

TEST_F(FieldSwap, ASwapWhileATutorialMessageIsUpLiftsItsBlockerSoTheShieldsCanBeTaken) {
  game::GuideManager& guide = *game::GuideManager::instance;
  guide.ShowTempMessage("message", 1);
  driver.Frames(1);
  ASSERT_TRUE(guide.touchprohibitionPanel->activeInHierarchy());
  Swap();
  driver.Seconds(0.8);
  EXPECT_FALSE(guide.touchprohibitionPanel->activeInHierarchy());
  std::vector<MergeItem*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const RefPoint from = At(*copies[0]);
  driver.Press(from);
  driver.MoveTo(RefPoint{from.x, from.y - 40});
  driver.Frames(1);
  EXPECT_TRUE(copies[0]->isDragging);
  driver.Release();
}

TEST_F(FieldSwap, ASwapThatStartsDestroysTheCopiesOfAnEarlierOne) {
  Swap();
  driver.Seconds(0.4);
  ASSERT_EQ(CopiesInScene(), 4u);
  Swap();  // a second swap without the swap back between
  driver.Seconds(0.4);
  // Eight here would mean the first four were orphaned. Copies() alone could miss that, since it
  // sees the manager's current list and nothing else.
  EXPECT_EQ(CopiesInScene(), 4u);
  EXPECT_EQ(Copies().size(), 4u);
}

TEST_F(FieldSwap, ASwapBackWithinTheFirstTenthNeverShowsTheBossFieldAndLeavesTheBoardAsItWas) {
  Swap();
  driver.Frames(3);
  SwapBack();
  bool bossShown = false;
  // Looks after each frame, because a boss field shown for a frame or two and hidden again would
  // pass a check made just at the end.
  for (int i = 0; i < 30; ++i) {
    driver.Frames(1);
    bossShown = bossShown || BossField().activeSelf();
  }
  EXPECT_FALSE(bossShown);
  EXPECT_EQ(CopiesInScene(), 0u);
  EXPECT_TRUE(FieldSide().activeSelf());
  EXPECT_TRUE(Game().mergeFieldGo->activeSelf());
  EXPECT_NEAR(PitchOf(FieldSide()), 0, 1e-3);
  EXPECT_NEAR(PitchOf(*Game().mergeFieldGo), 0, 1e-3);
  EXPECT_TRUE(Game().reloadBtnPressEvents->enabled());
}

TEST_F(FieldSwap, TheSwapBackActsOnlyWhileASkillRunsAndASecondOneFlipsTheFieldAgain) {
  Game().MergeFieldReChange();
  driver.Seconds(0.4);
  EXPECT_TRUE(FieldSide().activeSelf());
  EXPECT_EQ(PitchOf(FieldSide()), 0) << "nothing moved";

  Swap();
  driver.Seconds(0.4);
  // Called directly, not through SwapBack, so isSkillActive stays true and the next call is still
  // let through although the merge field is already back.
  Game().MergeFieldReChange();  // the turret's fall: the flag stays up
  driver.Seconds(0.4);
  ASSERT_TRUE(FieldSide().activeSelf());
  Game().MergeFieldReChange();  // the skill's own end
  driver.Seconds(0.1);
  EXPECT_LT(PitchOf(FieldSide()), -10) << "flipped in again from -74 degrees";
  driver.Seconds(0.3);
  EXPECT_NEAR(PitchOf(FieldSide()), 0, 1e-3);
}

TEST_F(FieldSwap, TheFlipIsARotationAboutXNotAFade) {
  auto height = [&] {
    const auto corners = Game().mergeField->rectTransform()->ScreenCorners();
    return std::abs(corners[1].y - corners[0].y);  // top left to bottom left
  };
  const float rest = height();
  Swap();
  driver.Seconds(0.05);
  EXPECT_GT(PitchOf(FieldSide()), 30) << "the merge field turns away";
  EXPECT_LT(PitchOf(FieldSide()), 106);
  // A flat panel turned by 37 degrees shows about 0.8 of its height, by the cosine, if perspective
  // is left out.
  EXPECT_LT(height(), 0.8f * rest) << "on screen it shortens as it turns";
  EXPECT_EQ(Game().mergeField->color.a, 1) << "and does not fade";
}

TEST_F(FieldSwap, ADragOfACopyThatTheSwapBackDestroysEndsCleanly) {
  MergeItem& onBoard = Place(MergeItemType::AttakPower, 1, {-300, 0});
  Settle();
  Swap();
  driver.Seconds(0.5);
  MergeItem& copy = *Copies().front();
  driver.Press(At(copy));
  driver.MoveTo(RefPoint{At(copy).x + 60, At(copy).y - 60});
  driver.MoveTo(RefPoint{At(copy).x + 80, At(copy).y - 120});
  ASSERT_TRUE(copy.isDragging);
  // From here on copy must not be read: the swap back destroys its object during the wait below.
  // The pointer is still down, so the move and release that follow reach a drag whose item no
  // longer exists.
  SwapBack();
  driver.Seconds(0.4);
  EXPECT_EQ(CopiesInScene(), 0u);
  driver.MoveTo(RefPoint{500, 800});
  driver.Release();
  driver.Frames(2);
  EXPECT_FLOAT_EQ(onBoard.GetComponent<engine::CanvasGroup>() ? onBoard.GetComponent<engine::CanvasGroup>()->alpha
                                                              : 1.f,
                  1.f)
      << "no board item stays dimmed";
  EXPECT_FALSE(Game().plusPanel->activeSelf());
  EXPECT_FALSE(onBoard.mergeTrueEffect && onBoard.mergeTrueEffect->activeSelf());
  EXPECT_THAT(driver.Errors(), ::testing::IsEmpty());
}

TEST_F(FieldSwap, TheSwapBackPutsEveryBoardItemBackFlat) {
  MergeItem& item = Place(MergeItemType::HP, 1, {100, 0});
  Settle();
  // A tilt about z, which the flip about x would not undo on its way, so a flat item at the end
  // means the swap back reset the rotation.
  item.transform().SetLocalEulerAngles({0, 0, 30});
  Swap();
  driver.Seconds(0.4);
  SwapBack();
  driver.Seconds(0.4);
  // q and -q are the same rotation, hence the absolute value. The dot with the identity is the
  // cosine of half the angle: 30 degrees would give 0.966, and 0.99999 allows about half a degree.
  EXPECT_GT(std::abs(glm::dot(item.transform().localRotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
}

}  // namespace
}  // namespace test
