// The turret's stat changes from outside it, on the real battle scene: equip bonuses and the upgrade panel's count,
// used items, timed buffs, the timed overlays and the damage number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/shared/FormatNumber.h"
#include "game/shared/MergeItemType.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using game::MergeItemType;

// Changes the turret's stats through GameManager's entry points, steps the world frame by frame
// and compares the Player's fields with the texts, colours and overlays on screen. Equipped items
// go through ApplyStatUpgrade and RemoveStatUpgrade, which also start the panel's count; used
// items go through StatUpgrade and timed buffs through ApplyStatUpgrades, which keeps its running
// buffs in statTimers. Many checks rest on the scene's starting figures of 60 HP, attack power 10
// and attack rate 1.5. Durations are measured in game time, so they are converted to frames at 60
// per second.
constexpr int kFps = 60;
constexpr float kInf = std::numeric_limits<float>::infinity();
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

class StatChangeTest : public ::testing::Test {
 protected:
  StatChangeTest() {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kBattleSceneName);
    // No waves: nothing but the test touches the turret.
    game::StageManager::instance->SetEnabled(false);
    driver.Frames(1);
  }

  // Like Turret(), this dereferences a pointer that is set only once the scene is loaded, so
  // neither may be used before the constructor's LoadScene.
  static game::GameManager& Game() { return *game::GameManager::instance; }
  static game::Player& Turret() { return *Game().playerScript; }
  void Frames(int n) { driver.Frames(n); }
  double Now() { return driver.world().time.gameTime; }

  // Writes the fields directly, past any clamping or panel, then redraws the HUD so that HudHp()
  // agrees with them from the start.
  void SetHp(float current, float max) {
    Turret().currentHp = current;
    Turret().maxHp = max;
    Turret().StatUIUpdate();
  }
  std::pair<float, float> Hp() { return {Turret().currentHp, Turret().maxHp}; }
  std::string HudHp() {
    return driver.Text("Canvas/HUD/PlayerHpSlider/CurrentHpText") + "/" +
           driver.Text("Canvas/HUD/PlayerHpSlider/MaxHpText");
  }

  bool PanelShown() { return driver.IsActive("Canvas/HUD/UpgradePanel"); }
  std::string Ability() { return driver.Text("Canvas/HUD/UpgradePanel/AbilityText"); }
  std::string Change() { return driver.Text("Canvas/HUD/UpgradePanel/UpgradeText"); }
  engine::Color ChangeColor() { return Game().upgradeText->color; }
  bool Counting() { return Game().abilityAnimRoutine.running(); }

  // Every value the count shows, with the game time it appeared, until it stops (at most `limit` frames).
  std::vector<std::pair<double, std::string>> RecordCount(int limit = 10 * kFps) {
    std::vector<std::pair<double, std::string>> shown;
    // Starts with the text already on show, so the result is never empty and callers may take
    // front() and back(). It must be called right after the count starts, or the first steps are
    // missed.
    std::string last = Ability();
    shown.push_back({Now(), last});
    for (int i = 0; i < limit && Counting(); ++i) {
      Frames(1);
      // Samples once a frame and records only changes, updating `last` inside the push. Steps that
      // print the same text therefore merge into one entry.
      if (Ability() != last) shown.push_back({Now(), last = Ability()});
    }
    return shown;
  }

  bool AttackSpeedShown() {
    return driver.IsActive("Canvas/AttackSpeedVolume") && driver.IsActive("Canvas/HUD/AttackSpeedEffect") &&
           driver.IsActive("Canvas/HUD/AttackSpeedSlider");
  }
  // Not the opposite of AttackSpeedShown(): with only some of the three objects active both return
  // false, so a half-finished switch fails either check.
  bool AttackSpeedHidden() {
    return !driver.IsActive("Canvas/AttackSpeedVolume") && !driver.IsActive("Canvas/HUD/AttackSpeedEffect") &&
           !driver.IsActive("Canvas/HUD/AttackSpeedSlider");
  }
  float Bar() { return Game().attackSpeedSlider->value(); }

  // Steps until the attack-speed buff is over; the game seconds it took, or -1 when it outlived `limit`.
  double UntilBuffEnds(double limit) {
    // Tests the timer before each step, so a buff that is already over gives 0, which callers
    // reject by asking for more than 0. The limit is spent in frames: at double speed a limit of
    // 10 covers about 20 game seconds.
    const double start = Now();
    for (int i = 0; i < int(limit * kFps) + 2; ++i) {
      if (!Game().statTimers.contains(MergeItemType::AttackSpeedPotion)) return Now() - start;
      Frames(1);
    }
    return -1;
  }

  std::vector<engine::GameObject*> DamageNumbersOut() {
    std::vector<engine::GameObject*> out;
    // Counts only numbers active in the hierarchy, so those resting inactive in the pool are left
    // out.
    driver.world().ForEachObject([&](engine::GameObject& o) {
      if (o.activeInHierarchy() && o.name() == "DamageText(Clone)") out.push_back(&o);
    });
    return out;
  }

  HeadlessDriver driver;
};

// ---- Equip bonus ----

TEST_F(StatChangeTest, AnHpItemInASlotRaisesBothHpFiguresAndCountsThePanelUpInGreen) {
  // HP below the maximum shows that the bonus is added to both figures: 40/60 becomes 60/80. The
  // panel counts the maximum, from 60 to 80.
  SetHp(40, 60);
  Game().ApplyStatUpgrade(MergeItemType::HP, 1, 20);
  EXPECT_EQ(Hp(), std::make_pair(60.f, 80.f));
  EXPECT_EQ(HudHp(), "60/80");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Game().upgradePanelIcon->sprite, Game().heartSprite);
  EXPECT_EQ(ChangeColor(), kGreen);
  // The first step is shown within ApplyStatUpgrade itself, before any frame has run, so the
  // recording begins at 61 and holds 61 to 80.
  const auto shown = RecordCount();
  EXPECT_EQ(shown.front().second, "61") << "the panel never shows the figure it counts from";
  EXPECT_EQ(shown.back().second, "80");
  EXPECT_EQ(shown.size(), 20u) << "a change of 20 counts in steps of 1";
  EXPECT_EQ(Change(), "▲20");
  driver.Seconds(2.3);
  EXPECT_FALSE(PanelShown()) << "the panel leaves by itself";
}

TEST_F(StatChangeTest, TakingAnHpItemOffLowersTheMaximumAndKeepsHpWithinZeroAndIt) {
  struct Case {
    const char* name;
    float current, max, value;
    float currentAfter, maxAfter;
  };
  // Taken off as it was put on: the bonus leaves both figures.
  const Case cases[] = {
      {"at full HP", 80, 80, 20, 60, 60},
      {"part-way", 70, 80, 20, 50, 60},
      {"never below 0", 10, 80, 20, 0, 60},
  };
  // HP loses the same 20 as the maximum and stops at 0, so 10/80 becomes 0/60. The panel follows
  // the maximum in each case, which is why the count runs from 79 to 60 whatever HP is left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHp(c.current, c.max);
    Game().RemoveStatUpgrade(MergeItemType::HP, 1, c.value);
    EXPECT_EQ(Hp(), std::make_pair(c.currentAfter, c.maxAfter));
    EXPECT_EQ(HudHp(), game::FormatNumber(c.currentAfter) + "/" + game::FormatNumber(c.maxAfter));
    EXPECT_EQ(ChangeColor(), kRed);
    const auto shown = RecordCount();
    EXPECT_EQ(shown.front().second, "79");
    EXPECT_EQ(shown.back().second, "60");
    EXPECT_EQ(Change(), "▼20");
  }
}

TEST_F(StatChangeTest, AttackPowerComesAndGoesWithItsItemUnderTheSwordIcon) {
  Game().ApplyStatUpgrade(MergeItemType::AttakPower, 3, 1500);
  // The base of 10 plus 1500 is 1510, printed as "1.5a". The change of 1500 prints the same, so
  // the field is checked as well as the text.
  EXPECT_EQ(Turret().attackPower, 1510);
  EXPECT_EQ(driver.Text("Canvas/HUD/AttackPowerText"), "1.5a");
  EXPECT_EQ(Game().upgradePanelIcon->sprite, Game().swordSprite);
  RecordCount();
  EXPECT_EQ(Ability(), "1.5a");
  EXPECT_EQ(Change(), "▲1.5a");

  Game().RemoveStatUpgrade(MergeItemType::AttakPower, 3, 1500);
  EXPECT_EQ(Turret().attackPower, 10);
  EXPECT_EQ(driver.Text("Canvas/HUD/AttackPowerText"), "10");
  RecordCount();
  EXPECT_EQ(Ability(), "10");
  EXPECT_EQ(Change(), "▼1.5a");
}

TEST_F(StatChangeTest, ABonusOfZeroShowsNoPanelButTakingZeroOffShowsItWithoutCounting) {
  // Leaves "80" and "▲20" in the panel's texts, then hides it by hand, so that a later appearance
  // can only come from the calls under test.
  Game().ApplyStatUpgrade(MergeItemType::HP, 1, 20);
  RecordCount();
  Game().upgradeUIPanel->SetActive(false);

  Game().ApplyStatUpgrade(MergeItemType::AttakPower, 1, 0);
  // A bomb has no stat to raise, so even a value of 50 opens no panel.
  Game().ApplyStatUpgrade(MergeItemType::Boom, 1, 50);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Turret().attackPower, 10);

  Game().RemoveStatUpgrade(MergeItemType::AttakPower, 1, 0);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Game().upgradePanelIcon->sprite, Game().swordSprite);
  EXPECT_EQ(ChangeColor(), kRed);
  EXPECT_FALSE(Counting());
  EXPECT_EQ(Ability(), "80") << "both texts keep what they last showed";
  EXPECT_EQ(Change(), "▲20");
}

TEST_F(StatChangeTest, WithoutAnUpgradePanelTheBonusStillApplies) {
  // Empties the reference to the panel. The stat changes must not depend on it: attack power goes
  // from 10 to 15 and HP from 60/60 to 50/50.
  Game().upgradeUIPanel = {};
  Game().ApplyStatUpgrade(MergeItemType::AttakPower, 1, 5);
  Game().RemoveStatUpgrade(MergeItemType::HP, 1, 10);
  EXPECT_EQ(Turret().attackPower, 15);
  EXPECT_EQ(Hp(), std::make_pair(50.f, 50.f));
  EXPECT_FALSE(Counting());
  EXPECT_TRUE(driver.Errors().empty());
}

// ---- The count ----

TEST_F(StatChangeTest, TheCountTakesAtMostFiftyStepsAndWaitsLessForLargerChanges) {
  struct Case {
    float from, to;
    size_t steps;
    std::string first, last;
    double wait;  // game seconds between steps
  };
  // The number of steps is the size of the change, rounded up and capped at 50: a change of 10
  // takes 10 steps of 1, 100 takes 50 steps of 2, and 1000 takes 50 steps of 20.
  const Case cases[] = {
      {0, 10, 10, "1", "10", 0.04},
      {0, 100, 50, "2", "100", 0.02},
      {0, 1000, 50, "20", "1.0a", 0.005},
      {100, 0, 50, "98", "0", 0.02},
      {0, 3.5f, 4, "1", "4", 0.04},  // the last step lands on the figure itself: 3.5 prints as 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    // The direction picks the method, and the amount passed for the change text is positive either
    // way.
    if (c.to > c.from)
      Game().UpgradePanel(Game().swordSprite, c.from, c.to, c.to - c.from);
    else
      Game().UpgradePanel_Down(Game().swordSprite, c.from, c.to, c.from - c.to);
    const auto shown = RecordCount();
    ASSERT_EQ(shown.size(), c.steps);
    EXPECT_EQ(shown.front().second, c.first);
    EXPECT_EQ(shown.back().second, c.last);
    // A step a frame at most: waits shorter than a frame still count frame by frame.
    const double expected = (c.steps - 1) * std::max(c.wait, 1.0 / kFps);
    // The tolerance covers the whole count, so rounding must not add up over the steps. Nine waits
    // of 0.04 s make 0.36 s; rounding each up to 3 frames would make 0.45 s and fail. For the
    // 0.005 s wait a frame is the floor, giving 49/60 s.
    EXPECT_NEAR(shown.back().first - shown.front().first, expected, 1.5 / kFps);
  }
}

TEST_F(StatChangeTest, ASecondPanelWhileOneCountsShowsOnlyTheNewCount) {
  Game().UpgradePanel(Game().swordSprite, 0, 100, 100);
  // Five frames leave the first count unfinished. Its range of 0 to 100 doesn't overlap 490 to
  // 499, so a single text written by the old count would stand out.
  Frames(5);
  Game().UpgradePanel_Down(Game().heartSprite, 500, 490, 10);
  const auto shown = RecordCount();
  for (const auto& [when, text] : shown) {
    const int value = std::stoi(text);
    EXPECT_TRUE(value >= 490 && value < 500) << text << " at " << when;
  }
  EXPECT_EQ(Ability(), "490");
  EXPECT_EQ(Change(), "▼10");
  EXPECT_EQ(Game().upgradePanelIcon->sprite, Game().heartSprite);
}

TEST_F(StatChangeTest, TheCountEndsOnFiguresItCannotStepThrough) {
  struct Case {
    const char* name;
    float from, to;
    std::string last;
  };
  // In the last case floats near 1e10 lie 1024 apart, while 2048 split into 50 steps is about 41 a
  // step. Adding that rounds back to the same number, so a loop that waits for the sum to reach
  // its target would not end.
  const Case cases[] = {
      {"to infinity", 0, kInf, "Infinity"},
      {"from minus infinity", -kInf, 10, "10"},
      {"to NaN", 10, std::nanf(""), "NaN"},
      {"down from NaN", std::nanf(""), 10, "10"},
      {"steps finer than the float's spacing", 1e10f, 1e10f + 2048, "10.0c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites what the previous case left, so a count that writes nothing can't pass on an old
    // text.
    Game().abilityText->text = "-";
    if (std::isnan(c.from))
      Game().UpgradePanel_Down(Game().swordSprite, c.from, c.to, 0);
    else
      Game().UpgradePanel(Game().swordSprite, c.from, c.to, c.to - c.from);
    // Sixty frames are one second, and RecordCount returns at that limit even if the count is
    // still running, so the check below can fail instead of hanging.
    RecordCount(60);
    EXPECT_FALSE(Counting()) << "still counting a second later";
    EXPECT_EQ(Ability(), c.last);
  }
}

// ---- Used items ----

TEST_F(StatChangeTest, AUsedItemChangesItsStatForGoodAndHidesTheDropHint) {
  struct Case {
    const char* name;
    MergeItemType kind;
    float value;
    float current, max;  // HP before
    float currentAfter, maxAfter, attackAfter, rateAfter;
  };
  // A heal is capped at the maximum, 50 + 30 giving 60 rather than 80, while an HP item lifts the
  // maximum along with HP. The attack-speed value is added to attackCooldown, 1.5 + 0.5 = 2, so
  // that field grows as the turret speeds up.
  const Case cases[] = {
      {"a heal part-way", MergeItemType::HpHeal, 30, 20, 60, 50, 60, 10, 1.5f},
      {"a heal stops at the maximum", MergeItemType::HpHeal, 30, 50, 60, 60, 60, 10, 1.5f},
      {"a heal at full HP does nothing", MergeItemType::HpHeal, 30, 60, 60, 60, 60, 10, 1.5f},
      {"HP raises both", MergeItemType::HP, 10, 50, 60, 60, 70, 10, 1.5f},
      {"attack power", MergeItemType::AttakPower, 5, 60, 60, 60, 60, 15, 1.5f},
      {"attack rate", MergeItemType::AttackSpeedPotion, 0.5f, 60, 60, 60, 60, 10, 2},
      {"a bomb changes nothing", MergeItemType::Boom, 99, 60, 60, 60, 60, 10, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHp(c.current, c.max);
    Turret().attackPower = 10;
    Turret().attackCooldown = 1.5f;
    Turret().StatUIUpdate();
    // A stale HUD shows whether the change redrew it.
    Turret().currentHpText->text = "stale";
    Game().plusPanel->SetActive(true);
    // The redraw and the hidden hint are checked for every case, so even a bomb or a heal at full
    // HP has to do both.
    Game().StatUpgrade(c.kind, c.value);
    EXPECT_EQ(Hp(), std::make_pair(c.currentAfter, c.maxAfter));
    EXPECT_EQ(Turret().attackPower, c.attackAfter);
    EXPECT_EQ(Turret().attackCooldown, c.rateAfter);
    EXPECT_EQ(HudHp(), game::FormatNumber(c.currentAfter) + "/" + game::FormatNumber(c.maxAfter));
    EXPECT_FALSE(Game().plusPanel->activeSelf());
  }
}

// ---- Timed buffs ----

TEST_F(StatChangeTest, AnAttackSpeedPotionAddsItsValueForItsSecondsThenTheRateReturns) {
  ASSERT_EQ(Turret().attackCooldown, 1.5f);
  Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, 2.0f, 10);
  const double start = Now();
  EXPECT_EQ(Game().activeAttackSpeedVal, 2.0f);
  double end = -1;
  // Runs a second longer than the buff should last. If the rate never leaves 3.5, which is 1.5 +
  // 2, `end` stays -1 and the check after the loop fails.
  for (int i = 0; i < 11 * kFps && end < 0; ++i) {
    // The rate is looked at before the overlays, so they are required only while the buff is still
    // in force.
    if (Turret().attackCooldown != 3.5f) {
      end = Now() - start;
      break;
    }
    EXPECT_TRUE(AttackSpeedShown()) << "at " << Now() - start;
    Frames(1);
  }
  EXPECT_NEAR(end, 10, 1.5 / kFps);
  EXPECT_EQ(Turret().attackCooldown, 1.5f);
  EXPECT_EQ(Game().activeAttackSpeedVal, 0);
  EXPECT_TRUE(Game().statTimers.empty());
  EXPECT_TRUE(AttackSpeedHidden());
}

TEST_F(StatChangeTest, TheCountdownBarEmptiesWithTheBuff) {
  Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, 2.0f, 10);
  // After 299 frames, about 4.98 s, just over half of the 10 s is left. The second run stops 4
  // frames before the end, while the buff is still on and the bar still has a value to read.
  Frames(5 * kFps - 1);
  EXPECT_NEAR(Bar(), 0.5f, 0.01f);
  Frames(5 * kFps - 3);
  EXPECT_NEAR(Bar(), 0.f, 0.01f);
}

TEST_F(StatChangeTest, ASecondPotionDuringTheBuffLengthensItAndTheLargerValueApplies) {
  struct Case {
    const char* name;
    float second;
    float rateDuring;
  };
  // The larger value replaces the smaller instead of joining it: 2 then 3 gives 1.5 + 3 = 4.5, not
  // 6.5.
  const Case cases[] = {
      {"the same value", 2.0f, 3.5f},
      {"a larger value replaces the first", 3.0f, 4.5f},
      {"a smaller one adds only time", 1.0f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, 2.0f, 10);
    const double start = Now();
    // After 4 s the first potion has 6 s left; the second makes that 16, so the end comes 4 + 16 =
    // 20 s after the first.
    Frames(4 * kFps);
    Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, c.second, 10);
    EXPECT_EQ(Turret().attackCooldown, c.rateDuring);
    Frames(1);
    EXPECT_GT(Bar(), 0.99f) << "a top-up fills the bar again";
    ASSERT_GT(UntilBuffEnds(20), 0);
    EXPECT_NEAR(Now() - start, 20, 2.0 / kFps) << "the durations add up";
    // Compared exactly, because a rate that drifted with each potion would also spoil the start of
    // the next case.
    EXPECT_EQ(Turret().attackCooldown, 1.5f) << "exactly the rate before the first potion";
    EXPECT_TRUE(AttackSpeedHidden());
  }
}

TEST_F(StatChangeTest, ABuffWithNoTimeIsTakenOffAsSoonAsItStarts) {
  for (float duration : {0.f, -3.f}) {
    SCOPED_TRACE(duration);
    // No frame runs between the call and the checks, so the buff has to be undone before
    // ApplyStatUpgrades returns.
    Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, 2.0f, duration);
    EXPECT_EQ(Turret().attackCooldown, 1.5f);
    EXPECT_TRUE(Game().statTimers.empty());
    EXPECT_TRUE(AttackSpeedHidden());
  }
}

TEST_F(StatChangeTest, AtDoubleGameSpeedABuffLastsHalfItsSecondsOfRealTime) {
  driver.world().time.scale = 2;
  Game().ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, 2.0f, 10);
  // The buff runs on game time and is timed here on the real clock: 10 game seconds at double
  // speed take 5 real ones.
  const double realStart = driver.world().time.realTime;
  ASSERT_GT(UntilBuffEnds(10), 0);
  EXPECT_NEAR(driver.world().time.realTime - realStart, 5, 1.5 / kFps);
}

TEST_F(StatChangeTest, OtherTimedBuffsKeepTheLongerTimeAndNeverStack) {
  SetHp(60, 60);
  Game().ApplyStatUpgrades(MergeItemType::HP, 20, 2);
  Game().ApplyStatUpgrades(MergeItemType::AttakPower, 5, 3);
  EXPECT_EQ(HudHp(), "80/80");
  EXPECT_EQ(Turret().attackPower, 15);
  // Half a second in, the HP buff has 1.5 s left, so a new 1 s is ignored; the attack buff has 2.5
  // s left, so 4 s replaces it and it ends at 4.5 s. Added together, the attack times would last
  // until 7 s and fail the check at 4.6 s.
  Frames(kFps / 2);
  Game().ApplyStatUpgrades(MergeItemType::HP, 20, 1);  // shorter than what is left: changes nothing
  Game().ApplyStatUpgrades(MergeItemType::AttakPower, 5, 4);
  EXPECT_EQ(Hp(), std::make_pair(80.f, 80.f));
  EXPECT_EQ(Turret().attackPower, 15);

  Frames(int(1.6 * kFps));  // 2.1 s in: the HP buff is over, HP lowered to the old maximum
  EXPECT_EQ(HudHp(), "60/60");
  EXPECT_EQ(Turret().attackPower, 15);
  Frames(int(2.5 * kFps));  // 4.6 s in: the attack buff's 4 s from 0.5 s are over too
  EXPECT_EQ(Turret().attackPower, 10);
  EXPECT_EQ(driver.Text("Canvas/HUD/AttackPowerText"), "10");
  EXPECT_TRUE(Game().statTimers.empty());
}

TEST_F(StatChangeTest, AnHpBuffEndingAfterDamageKeepsTheHpThatIsLeft) {
  SetHp(60, 60);
  Game().ApplyStatUpgrades(MergeItemType::HP, 20, 1);
  // Damage during the buff, from 80 down to 30. The end of the buff only caps HP at the old
  // maximum of 60, unlike taking off an equipped item, which subtracts the bonus from HP as well.
  Turret().currentHp = 30;
  Frames(kFps + 1);
  EXPECT_EQ(Hp(), std::make_pair(30.f, 60.f));
}

// ---- Timed overlays and damage numbers ----

TEST_F(StatChangeTest, AHitOverlayCutsAHealOverlayShortAndASecondHitRestartsIt) {
  Game().ActivateForSeconds(Game().healVolume.get(), 1);
  EXPECT_TRUE(driver.IsActive("Canvas/HealVolume"));
  Frames(kFps * 3 / 10);
  // The overlays share one routine, so starting the hit overlay also has to hide the heal overlay,
  // whose own end would otherwise have come 0.7 s later.
  Game().ActivateForSeconds(Game().HitVolume.get(), 0.5f);
  EXPECT_FALSE(driver.IsActive("Canvas/HealVolume"));
  EXPECT_TRUE(driver.IsActive("Canvas/HitVolume"));
  Frames(kFps / 4);
  Game().ActivateForSeconds(Game().HitVolume.get(), 0.5f);
  // The second hit came at 0.55 s, so 28 frames later it is about 1.02 s. The first hit's 0.5 s
  // ran out at 0.8 s, so the overlay is still on only if the timer was restarted.
  Frames(kFps / 2 - 2);
  EXPECT_TRUE(driver.IsActive("Canvas/HitVolume")) << "the second hit's 0.5 s count from the second hit";
  EXPECT_FALSE(driver.IsActive("Canvas/HealVolume"));
  Frames(3);
  EXPECT_FALSE(driver.IsActive("Canvas/HitVolume"));
  EXPECT_FALSE(Game().activeRoutine.running());
}

TEST_F(StatChangeTest, ADamageNumberRisesFromThePoolInFrontOfTheHitObject) {
  engine::GameObject& hit = driver.world().CreateObject("HitEnemy");
  hit.transform().SetPosition({1.5f, 2, 30});
  // The turn of 1 radian shows that the offset follows the world's axes and not the object's: x
  // stays 1.5, z goes from 30 to 28, and the number itself is not rotated.
  hit.transform().SetRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0)));
  struct Case {
    float damage;
    std::string text;
  };
  // Figures below a thousand print as whole numbers; "a" marks thousands and "b" millions, with
  // one decimal.
  const Case cases[] = {{12.4f, "12"}, {999, "999"}, {1234, "1.2a"}, {2.5e6f, "2.5b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Game().SpawnDamageText(c.damage, hit);
    const auto out = DamageNumbersOut();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetComponentInChildren<engine::Text>(true)->text, c.text);
    const glm::vec3 at = out[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.z, 28);
    // Only a lower bound, because the number moves upwards from the hit object's height.
    EXPECT_GE(at.y, 2.f);
    EXPECT_EQ(out[0]->transform().rotation(), glm::quat(1, 0, 0, 0));
    // Each case has to wait until its number is back in the pool, or the next one would find two.
    driver.Seconds(0.9);
    EXPECT_TRUE(DamageNumbersOut().empty()) << "back in its pool";
  }
}

TEST_F(StatChangeTest, AnEnemyHitShowsItsDamageAtTheEnemy) {
  game::Enemy* enemy = game::StageManager::instance->factory->CreateEnemy(
      game::EnemyType::MediumRange, {2, 1.5f, 40}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(enemy, nullptr);
  // Goes through the enemy's own damage path instead of calling SpawnDamageText, so it covers the
  // link between the two. The offset of 2 is measured from where the enemy stands now.
  enemy->TakeDamage(25);
  const auto out = DamageNumbersOut();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->GetComponentInChildren<engine::Text>(true)->text, "25");
  EXPECT_FLOAT_EQ(out[0]->transform().position().z, enemy->transform().position().z - 2);
}

}  // namespace
}  // namespace test
