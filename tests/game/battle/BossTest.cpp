// The boss's skill cycle on the real battle scene: the wait, the swap of the merge field, the countdown over its
// head, the charges, the laser barrage or the shield break, and what its death or its wave's drop leave behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "BattleField.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PressEvents.h"
#include "game/battle/Boss1.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/AudioObject.h"

namespace test {
namespace {

using game::Boss1;
using game::EnemyType;

// Degrees about x of an object's local rotation.
float PitchOf(const engine::GameObject& object) {
  // glm's euler angles come in radians, with x between -180 and 180 degrees once converted. A
  // panel still turning in therefore reads as a negative pitch that rises to 0.
  return glm::degrees(glm::eulerAngles(object.transform().localRotation()).x);
}

// Drives one or more bosses through the real scene and reads the outcome from the game manager,
// the log and the turret's HP. The turret never fires, so a boss loses HP only where a test takes
// it.
class BossTest : public BattleField {
 public:
  // The base constructor has already loaded the battle scene and run a frame, so the turret exists
  // here.
  BossTest() {
    HoldFire();
    // Enough HP for whole barrages, so no fall cuts a test short.
    Turret().maxHp = Turret().currentHp = 1000;
  }

  // A boss far enough out that it lands no ordinary blow for the first half minute.
  Boss1& PlaceBoss(float depth = 60, float x = 0) {
    game::Enemy& enemy = PlaceTough(EnemyType::Boss1, WaveSpot({x, 0}, depth));
    // The factory returns the base type, while the tests need the boss's own skill state. Throwing
    // on a failed cast ends the test at the placement.
    auto* boss = dynamic_cast<Boss1*>(&enemy);
    if (!boss) throw std::runtime_error("the boss template carries no Boss1");
    return *boss;
  }
  // Steps until the boss is in its skill; the game seconds it took.
  double UntilSkill(const Boss1& boss, double limit = 8) {
    // Measured in game time, so the result is the same at any speed setting. The condition is
    // checked before the first step, so a skill already running gives 0.
    const double start = world().time.gameTime;
    if (!StepUntil([&] { return boss.skillRunning(); }, limit)) throw std::runtime_error("no skill started");
    return world().time.gameTime - start;
  }
  engine::GameObject& FieldSide() { return Game().mergeField->gameObject(); }
  engine::GameObject& BossField() { return *Game().bossMergeField; }
  std::string Count() { return Game().bossSkillCountText->text; }
  bool CountShown() { return Game().bossSkillCountText->gameObject().activeInHierarchy(); }
  // Sound objects now playing the named clip.
  std::set<const game::AudioObject*> Playing(const std::string& sound) {
    // Returns the objects themselves and not a number, so a caller can compare two frames and tell
    // a newly started sound from one still playing. An unknown sound name throws from the lookup.
    std::set<const game::AudioObject*> out;
    const engine::AudioClipPtr clip = game::AudioManager::instance->soundDict.at(sound);
    for (const game::AudioObject* object : world().FindObjectsOfType<game::AudioObject>())
      if (object->clip == clip && object->audioSource && object->audioSource->isPlaying()) out.insert(object);
    return out;
  }
};

TEST_F(BossTest, TheSkillStartsFiveGameSecondsAfterTheBossAppearsAndTheFieldFlipsInRealTime) {
  // Both passes share one scene and one log. The second needs the field flipped back by the end of
  // the first, and it counts two skill messages in total.
  for (float speed : {1.f, 2.f}) {
    SCOPED_TRACE(::testing::Message() << "speed " << speed);
    world().time.scale = speed;
    Boss1& boss = PlaceBoss();
    Frames(1);  // its first frame
    const double realAtStart = world().time.realTime;
    EXPECT_NEAR(UntilSkill(boss), 5, 1.5 / 60);
    // Five game seconds last 5 real seconds at speed 1 and 2.5 at speed 2. The tolerance of 1.5 /
    // 60 is a frame and a half, 0.025 s.
    EXPECT_NEAR(world().time.realTime - realAtStart, 5 / speed, 1.5 / 60);
    EXPECT_EQ(Logged("보스 스킬 발동!"), speed == 1 ? 1u : 2u);
    EXPECT_TRUE(Game().isSkillActive);
    EXPECT_TRUE(Game().reloadFalseUI->activeSelf()) << "the spawn notice comes with the flip";
    EXPECT_FALSE(Game().reloadBtnPressEvents->enabled());

    // From here the clock is real time: the flip must take equally long at both speeds, unlike the
    // wait before it.
    const double flipStart = world().time.realTime;
    ASSERT_TRUE(StepUntil([&] { return !FieldSide().activeSelf(); }, 1));
    EXPECT_NEAR(world().time.realTime - flipStart, 0.1, 1.5 / 60) << "hidden 0.1 s of real time later";
    EXPECT_FALSE(Game().mergeFieldGo->activeSelf());
    EXPECT_TRUE(BossField().activeSelf());
    EXPECT_LT(PitchOf(BossField()), -30) << "the boss merge field turns in from -74 degrees";
    while (world().time.realTime - flipStart < 0.2) Frames(1);
    EXPECT_GT(std::abs(PitchOf(BossField())), 1) << "still turning";
    while (world().time.realTime - flipStart < 0.35 + 0.5 / 60) Frames(1);
    // 0.35 s is 21 frames. The extra half frame in the loop above makes it stop at the 22nd, so
    // rounding in the summed clock cannot end it a frame early.
    EXPECT_NEAR(PitchOf(BossField()), 0, 1e-3) << "at rest 0.35 s after the skill began";
    EXPECT_EQ(Game().spawnedBossItems.size(), Game().bossShieldItemPos.size());

    // Removes the boss without killing it, as when a wave is dropped. The skill flag and the
    // countdown must be cleared on this path too.
    world().Destroy(boss.gameObject());
    Frames(1);
    EXPECT_FALSE(Game().isSkillActive) << "a dropped boss leaves no skill running";
    EXPECT_EQ(Count(), "");
    EXPECT_FALSE(CountShown());
    Seconds(0.5);
    EXPECT_TRUE(FieldSide().activeSelf());
    EXPECT_FALSE(BossField().activeSelf());
  }
}

TEST_F(BossTest, TheCountdownReadsTenNineAndDownToOneAboveTheBossAndIsEmptyBetweenSkills) {
  Boss1& boss = PlaceBoss(20);
  Frames(1);
  EXPECT_EQ(Count(), "");
  EXPECT_FALSE(CountShown());
  UntilSkill(boss);
  Frames(1);
  EXPECT_EQ(Count(), "10") << "in the skill's first frame: 10 s less one frame, rounded up";
  EXPECT_TRUE(CountShown());
  // Over the boss's head on screen, wherever it stands.
  const auto& camera = *game::GameManager::instance->canvas->viewCamera();
  const glm::vec3 feet = camera.WorldToScreen(boss.transform().position());
  const engine::UiRect count =
      Game().bossSkillCountText->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  // Converts screen pixels to the 1920-high reference layout; dividing by it goes the other way.
  // On a 960-high screen it is 2, so 200 reference pixels are 100 screen pixels. Screen y grows
  // downward, so "above" means a smaller y.
  const float toRef = 1920.f / float(world().screen.height);
  EXPECT_NEAR(count.center().x, feet.x, 2) << "over the boss";
  EXPECT_LT(count.center().y, feet.y - 200 / toRef) << "well above its feet";
  EXPECT_GE(count.y * toRef, 170 - 1) << "and clear of the chapter text and bars at the top";
  // The text rounds the remaining time up: 9.98 s reads 10, a second later 8.98 reads 9, and eight
  // seconds after that 0.98 reads 1. The last number before the text empties is thus 1, never 0.
  Seconds(1);
  EXPECT_EQ(Count(), "9");
  Seconds(8);
  EXPECT_EQ(Count(), "1");
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 1.1));
  EXPECT_EQ(Count(), "");
  EXPECT_FALSE(CountShown());
  EXPECT_EQ(Logged("보스 스킬 종료!"), 1u);
  // The cool-down counts again only now: five seconds of waiting, then the next skill.
  EXPECT_NEAR(UntilSkill(boss), 5, 1.5 / 60);
}

TEST_F(BossTest, TheChargeSoundsSixTimesASecondApart) {
  Boss1& boss = PlaceBoss();
  UntilSkill(boss);
  std::set<const game::AudioObject*> last = Playing("차지");
  // The first charge is already playing when the loop begins, so it is entered by hand at time 0.
  std::vector<double> starts{0};
  const double skillStart = world().time.gameTime;
  ASSERT_EQ(last.size(), 1u) << "the first charge sounds as the skill fires";
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    const auto now = Playing("차지");
    for (const auto* object : now)
      if (!last.contains(object)) starts.push_back(world().time.gameTime - skillStart);
    // Remembering the previous frame's set counts a sound once however many frames it lasts, while
    // an object reused after falling silent counts again.
    last = now;
  }
  ASSERT_EQ(starts.size(), 6u);
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], double(i), 1.5 / 60) << "charge " << i;
}

TEST_F(BossTest, WithoutTheShieldTheTurretTakesTwentyTicksOfHalfTheAttackPowerTheFirstAsTheSkillEnds) {
  Boss1& boss = PlaceBoss();
  boss.attackPower = 8;
  UntilSkill(boss);
  // Read after the wait and before the skill ends, so the later differences hold the barrage
  // alone. Half of attack power 8 is 4 per tick, and twenty ticks take 80 of the turret's 1000 HP.
  const float hp = Turret().currentHp;
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 10.1));
  EXPECT_FLOAT_EQ(Turret().currentHp, hp - 4) << "the first tick lands in the frame the skill ends";
  EXPECT_TRUE(boss.gameObject().FindChild("LaserBeam")->activeSelf()) << "the beam flashes with the tick";
  std::vector<double> ticks{0};
  const double end = world().time.gameTime;
  float seen = Turret().currentHp;
  // Watches for 3 s although the last tick is due at 19 x 0.1 = 1.9 s, so a twenty-first would be
  // caught. Two ticks landing in one frame would fail the check for a drop of exactly 4.
  for (int i = 0; i < 3 * 60; ++i) {
    Frames(1);
    if (Turret().currentHp < seen) {
      EXPECT_FLOAT_EQ(seen - Turret().currentHp, 4);
      ticks.push_back(world().time.gameTime - end);
      seen = Turret().currentHp;
    }
  }
  ASSERT_EQ(ticks.size(), 20u);
  EXPECT_NEAR(ticks.back(), 1.9, 1.5 / 60);
  EXPECT_FLOAT_EQ(Turret().currentHp, hp - 80);
  EXPECT_FALSE(boss.gameObject().FindChild("LaserBeam")->activeSelf());
}

TEST_F(BossTest, WithTheShieldUpTheSkillEndsInNoDamageAndTheShieldBreaksThreeSecondsLater) {
  Boss1& boss = PlaceBoss();
  UntilSkill(boss);
  // The shield's picture and its flag are separate state, so a test that raises the shield by hand
  // sets both.
  Game().bossShield->SetActive(true);
  Game().bossShieldActive = true;
  const float hp = Turret().currentHp;
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 10.1));
  // This wait and the 0.15 s one below bracket the break: still up at 2.9 s, gone at 3.05 s.
  Seconds(2.9);
  EXPECT_EQ(Turret().currentHp, hp);
  EXPECT_TRUE(Game().bossShield->activeSelf());
  EXPECT_TRUE(Game().bossShieldActive);
  Seconds(0.15);
  EXPECT_FALSE(Game().bossShield->activeSelf());
  EXPECT_FALSE(Game().bossShieldActive);
  EXPECT_EQ(Turret().currentHp, hp);
}

TEST_F(BossTest, AShieldRaisedDuringTheBarrageIsSpentWithItPictureAndFlagTogether) {
  Boss1& boss = PlaceBoss();
  UntilSkill(boss);
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 10.1));
  Seconds(0.5);
  Game().bossShield->SetActive(true);
  Game().bossShieldActive = true;
  // Together with the 0.5 s before, this reaches 2.1 s after the skill's end, just past the last
  // tick at 1.9 s.
  Seconds(1.6);
  EXPECT_FALSE(Game().bossShieldActive);
  EXPECT_FALSE(Game().bossShield->activeSelf()) << "no shield pictured over the turret with the flag down";
}

TEST_F(BossTest, NoBlowLandsWhileTheSkillRunsOrTheShieldIsUpButOneDoesOtherwise) {
  // Close enough to strike from the start, with a blow every half second, so the five-second wait
  // leaves time for several.
  Boss1& boss = PlaceBoss(5);
  boss.attackPower = 3;
  boss.attackCoolTime = 0.5f;
  const size_t lunges = Logged(" 이(가) 공격했다!");
  UntilSkill(boss);
  EXPECT_LT(Turret().currentHp, 1000) << "blows land during the wait";
  EXPECT_GT(Logged(" 이(가) 공격했다!"), lunges);
  const float hp = Turret().currentHp;
  const size_t before = Logged(" 이(가) 공격했다!");
  Seconds(9.5);
  EXPECT_EQ(Turret().currentHp, hp) << "no blow during the skill";
  EXPECT_EQ(Logged(" 이(가) 공격했다!"), before) << "and no lunge";
  // Raised with about half a second of the skill left, so that it ends in the shield break. A
  // barrage would lower the turret's HP and hide whether an ordinary blow had landed.
  Game().bossShield->SetActive(true);
  Game().bossShieldActive = true;
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 1));
  Seconds(2.9);
  EXPECT_EQ(Turret().currentHp, hp) << "none while the shield is up";
  // Ends 4.4 s after the skill: 1.4 s past the shield's break, and still inside the five-second
  // wait, so the HP lost can only come from ordinary blows.
  Seconds(1.5);
  EXPECT_FALSE(boss.skillRunning());
  EXPECT_LT(Turret().currentHp, hp) << "blows again once it has broken";
}

TEST_F(BossTest, ABossKilledMidSkillSwapsTheFieldBackAtOnceClearsItsCountdownAndLeavesNoSkillRunning) {
  Boss1& boss = PlaceBoss();
  boss.attackPower = 8;
  UntilSkill(boss);
  Seconds(3);
  Game().bossShield->SetActive(true);
  Game().bossShieldActive = true;
  // Far more than the boss's 5000 HP. No frame is stepped before the checks below, so the clean-up
  // has to happen within this call.
  boss.TakeDamage(1e6f);
  EXPECT_FALSE(Game().isSkillActive);
  EXPECT_FALSE(Game().reloadFalseUI->activeSelf()) << "the swap back starts in the same frame";
  EXPECT_TRUE(Game().reloadBtnPressEvents->enabled());
  EXPECT_EQ(Count(), "");
  EXPECT_FALSE(CountShown());
  EXPECT_FALSE(Game().bossShield->activeSelf());
  EXPECT_FALSE(Game().bossShieldActive) << "the shield's flag goes with its picture";
  const float hp = Turret().currentHp;
  Seconds(0.4);
  EXPECT_TRUE(FieldSide().activeSelf());
  EXPECT_NEAR(PitchOf(FieldSide()), 0, 1e-3);
  EXPECT_FALSE(BossField().activeSelf());
  EXPECT_TRUE(Game().spawnedBossItems.empty());
  // Outlasts the 7 s the skill had left and the 2 s of barrage that would have followed.
  Seconds(12);
  EXPECT_EQ(Turret().currentHp, hp) << "no barrage from a dead boss";
  EXPECT_EQ(Logged("보스 스킬 종료!"), 0u);
}

TEST_F(BossTest, ATurretFallMidSkillDropsTheBossAndFlipsTheFieldBackOnceWithTheCountdownGone) {
  Boss1& boss = PlaceBoss();
  UntilSkill(boss);
  Seconds(1);
  Turret().TakeDamage(Turret().currentHp + 1);
  EXPECT_FALSE(Game().reloadFalseUI->activeSelf());
  Frames(1);
  EXPECT_FALSE(Game().isSkillActive) << "the dropped boss took its skill along";
  EXPECT_EQ(Count(), "");
  // Once shown again the merge field only turns toward 0: no second flip from -74 degrees.
  float last = -180;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The pitch is compared only while the field is shown. If it never came back, `last` would
    // stay at -180 and the final check would fail.
    if (!FieldSide().activeSelf()) continue;
    EXPECT_GE(PitchOf(FieldSide()), last - 1e-3f) << "frame " << i;
    last = PitchOf(FieldSide());
  }
  EXPECT_NEAR(last, 0, 1e-3);
}

TEST_F(BossTest, ABossKilledDuringItsBarrageStopsAtTheTickItHadReached) {
  Boss1& boss = PlaceBoss();
  boss.attackPower = 8;
  UntilSkill(boss);
  const float hp = Turret().currentHp;
  ASSERT_TRUE(StepUntil([&] { return !boss.skillRunning(); }, 10.1));
  Seconds(0.45);  // ticks at 0, 0.1, 0.2, 0.3 and 0.4
  boss.TakeDamage(1e6f);
  // Long enough for all fifteen remaining ticks, had the barrage gone on.
  Seconds(2);
  EXPECT_FLOAT_EQ(Turret().currentHp, hp - 5 * 4);
}

TEST_F(BossTest, AnOpenHelpPanelFreezesTheCountdownAndTheTimerButTheFieldStaysSwapped) {
  Boss1& boss = PlaceBoss();
  UntilSkill(boss);
  Seconds(2);
  Guide().isGuidePanel = true;
  const float left = boss.skillActiveTimer();
  const std::string shown = Count();
  // The skill had about 8 s left, so a timer that still ran would have finished it. The exact
  // comparisons below allow not even one frame's countdown.
  Seconds(20);
  EXPECT_EQ(boss.skillActiveTimer(), left);
  EXPECT_EQ(Count(), shown);
  EXPECT_TRUE(BossField().activeSelf());
  EXPECT_TRUE(Game().isSkillActive);
  Guide().isGuidePanel = false;
  Seconds(1);
  EXPECT_NEAR(boss.skillActiveTimer(), left - 1, 1.5 / 60);
}

TEST_F(BossTest, TwoBossesOfOneWaveNeverEndEachOthersSkill) {
  Boss1& first = PlaceBoss(60);
  Seconds(2);
  // Placed two seconds after the first, so the skills overlap: roughly 5 to 15 s for the first
  // boss and 7 to 17 s for the second.
  Boss1& second = PlaceBoss(60, 4);
  Frames(1);
  EXPECT_FALSE(Game().isSkillActive);
  UntilSkill(first);
  ASSERT_TRUE(StepUntil([&] { return second.skillRunning(); }, 3));
  EXPECT_TRUE(first.skillRunning()) << "the second boss's skill does not end the first one's";
  EXPECT_EQ(Logged("보스 스킬 종료!"), 0u);
  EXPECT_TRUE(BossField().activeSelf()) << "the field was not flipped again";

  ASSERT_TRUE(StepUntil([&] { return !first.skillRunning(); }, 9));
  EXPECT_TRUE(second.skillRunning());
  EXPECT_TRUE(Game().isSkillActive) << "the second boss still holds the field";
  // Longer than the 0.35 s a flip takes, so a swap back wrongly begun by the first boss would show
  // by now.
  Seconds(0.5);
  EXPECT_TRUE(BossField().activeSelf());
  EXPECT_TRUE(Game().reloadFalseUI->activeSelf());
  EXPECT_FALSE(Count().empty()) << "the first boss's wait does not blank the other's countdown";

  ASSERT_TRUE(StepUntil([&] { return !second.skillRunning(); }, 3));
  EXPECT_FALSE(Game().isSkillActive);
  Seconds(0.5);
  EXPECT_TRUE(FieldSide().activeSelf());
  EXPECT_FALSE(BossField().activeSelf());
}

TEST_F(BossTest, ANewBossDoesNotClearTheSkillOfOneAlreadyInIt) {
  Boss1& first = PlaceBoss();
  UntilSkill(first);
  PlaceBoss(50);
  // The new boss needs a frame of its own, since it is its start-up that must leave the running
  // skill alone.
  Frames(1);
  EXPECT_TRUE(Game().isSkillActive);
  EXPECT_TRUE(first.skillRunning());
}

// The stage editor places enemies in a scene without any of the game's managers.
TEST(BossWithoutManagers, StandsCountsNoSkillAndLogsNoError) {
  // Uses the driver directly, because the fixture would load the battle scene and with it the
  // managers this test must do without.
  HeadlessDriver driver;
  driver.world().RegisterScene("Bare", [](engine::World& world) {
    engine::GameObject& object = world.CreateObject("Boss");
    object.AddComponent<engine::SpriteRenderer>();
    auto& boss = object.AddComponent<Boss1>();
    boss.enemyType = EnemyType::Boss1;
    boss.maxHp = 100;
    boss.spriteRen = object.GetComponent<engine::SpriteRenderer>();
    engine::GameObject& other = world.CreateObject("Enemy");
    other.AddComponent<engine::SpriteRenderer>();
    other.AddComponent<game::Enemy>().maxHp = 10;
  });
  driver.LoadScene("Bare");
  // Well past the five-second wait after which a boss in the battle scene starts its skill.
  driver.Seconds(12);
  const Boss1& boss = driver.Get<Boss1>("Boss");
  EXPECT_FALSE(boss.skillRunning());
  EXPECT_EQ(boss.transform().position(), glm::vec3(0));
  // The plain enemy beside the boss is covered here: it too must run all this time without logging
  // an error.
  EXPECT_THAT(driver.Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace test
