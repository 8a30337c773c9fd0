// Enemies on the battle field: the walk, the stop, the blows, the hits, the bars and the death.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleField.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Bat.h"
#include "game/shared/FormatNumber.h"

namespace test {
namespace {

using game::Enemy;
using game::EnemyType;

// Places enemies at chosen depths, steps the game by frames or seconds and compares what they do
// with figures worked out from speed, cooldown and frame length. A blow is recognised by this
// fragment of its log line, so tests count matching lines and compare the count with an earlier
// one. Hits go straight through TakeDamage, and their traces are read from the enemy, its bars and
// the pooled numbers and effects. Exact comparisons are kept for values that must not drift, while
// values sampled once per frame get a tolerance.
constexpr const char* kAttackLine = " 이(가) 공격했다!";

// Times blows by the log and not by the turret's HP, because a plain enemy's lunge costs the
// turret nothing and would go unseen.
class EnemyTest : public BattleField {
 protected:
  EnemyTest() { HoldFire(); }

  // Game seconds from now to each blow, over `seconds` of game time.
  std::vector<double> BlowTimes(double seconds) {
    std::vector<double> times;
    const double start = world().time.gameTime;
    size_t seen = Logged(kAttackLine);
    // Turns game seconds into frames. At 60 frames a second, 3.2 seconds take 192 frames at scale
    // 1 and 96 at scale 2, where each frame covers twice the game time. The scale must be above 0,
    // since it divides.
    for (int i = 0; i < int(seconds * kFramesPerSecond / world().time.scale); ++i) {
      Frames(1);
      // Asks once per frame whether the count has grown, so two blows in the same frame give one
      // entry. Tests that count blows therefore keep one striker within reach.
      if (Logged(kAttackLine) > seen) {
        seen = Logged(kAttackLine);
        times.push_back(world().time.gameTime - start);
      }
    }
    return times;
  }
};

TEST_F(EnemyTest, FromWavePositionZeroItWalksTwoUnitsASecondInDepthOnlyAndStopsWithinFiveOfTheTurret) {
  Enemy& enemy = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}));
  EXPECT_EQ(enemy.transform().position(), glm::vec3(0, 1.5f, 60)) << "depth 60, 1.5 above its wave position";
  Seconds(1);
  const glm::vec3 after = enemy.transform().position();
  EXPECT_NEAR(after.z, 58, 1e-3);
  EXPECT_EQ(after.x, 0);
  // Sideways and height are compared exactly, since the walk must not touch them; depth gets a
  // tolerance because it is summed over many small steps.
  EXPECT_EQ(after.y, 1.5f);

  // From depth 60 to 5 at 2 units a second takes 27.5 seconds, so the limit of 30 leaves a little
  // room.
  ASSERT_TRUE(StepUntil([&] { return glm::distance(enemy.transform().position(), TurretAt()) <= 5; }, 30));
  const float stoppedAt = enemy.transform().position().z;
  // One frame of walking covers 2 / 60, about 0.033 units, so an enemy that stops in time rests
  // between roughly 4.967 and 5.
  EXPECT_GT(stoppedAt, 5 - 2.f / 60 - 1e-4f) << "it stops in the frame it comes within 5";
  Seconds(1);
  EXPECT_EQ(enemy.transform().position().z, stoppedAt) << "no lunge before its first cooldown is over";
  // Adds up to about 28.52 seconds: a frame, the walk and the second just waited. The tolerance of
  // 0.05 is three frames.
  EXPECT_NEAR(world().time.gameTime, 1.0 / 60 + 27.5 + 1, 0.05) << "55 units at 2 a second";
}

TEST_F(EnemyTest, AtItsStopDistanceItLungesAtTheTurretAtItsAttackInterval) {
  // Placed at its stop distance already, so there is no walk to add to the times below.
  Enemy& enemy = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}, 5));
  const float interval = enemy.attackCoolTime;
  // The window below has room for three blows only if the interval isn't tiny. At 0.1 it would be
  // 0.5 seconds long and catch a fourth blow at about 0.45.
  ASSERT_GT(interval, 0.5f);
  // With an interval of 1, blows fall at about 1, 2.02 and 3.03 seconds, inside a window of 3.2; a
  // fourth would come after 4.
  const std::vector<double> blows = BlowTimes(3 * interval + 0.2);
  ASSERT_EQ(blows.size(), 3u);
  EXPECT_NEAR(blows[0], interval, 2.0 / 60);
  // Each cooldown starts in the frame after the last blow.
  EXPECT_NEAR(blows[1] - blows[0], interval + 1.0 / 60, 1.5 / 60);
  EXPECT_NEAR(blows[2] - blows[1], interval + 1.0 / 60, 1.5 / 60);
  EXPECT_THAT(driver.log().Lines().back().text, ::testing::HasSubstr("MediumRange(Clone)"));
}

TEST_F(EnemyTest, ALungeGoesThreeUnitsTowardTheTurretAndBackInAFifthOfASecond) {
  Enemy& enemy = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}, 5));
  const glm::vec3 rest = enemy.transform().position();
  ASSERT_TRUE(StepUntil([&] { return Logged(kAttackLine) > 0; }, 3));
  float nearest = rest.z;
  // 14 frames are about 0.23 seconds, the fifth of a second a lunge takes plus two frames to
  // spare, and too short for another cooldown to end.
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    // The turret lies toward smaller depth, so the smallest z seen is the far end of the lunge.
    nearest = std::min(nearest, enemy.transform().position().z);
  }
  // The position is seen once per frame and the turning point may fall between two frames, hence
  // the tolerance. The return to rest is exact.
  EXPECT_NEAR(nearest, rest.z - 3, 0.05f);
  EXPECT_EQ(enemy.transform().position(), rest);
}

TEST_F(EnemyTest, ABatsBlowHurtsTheTurretByItsAttackPowerAndAPlainEnemysDoesNot) {
  Enemy& bat = PlaceTough(EnemyType::SmallRange, WaveSpot({0, 0}, 5));
  ASSERT_NE(dynamic_cast<game::Bat*>(&bat), nullptr) << "data/enemies.json gives this kind the Bat class";
  ASSERT_TRUE(StepUntil([&] { return Logged(kAttackLine) > 0; }, 3));
  // Read in the very frame the blow was logged, so exactly one attack power is missing.
  EXPECT_FLOAT_EQ(Turret().currentHp, Turret().maxHp - bat.attackPower);
  EXPECT_EQ(driver.Text("Canvas/HUD/PlayerHpSlider/CurrentHpText"),
            game::FormatNumber(Turret().maxHp - bat.attackPower));
  // The bat has to go first, or its next blow would be counted as the plain enemy's and would cost
  // the turret HP.
  world().Destroy(bat.gameObject());

  // No authored kind is a plain enemy any more; one made by hand still only lunges.
  engine::GameObject& object = world().CreateObject("PlainEnemy");
  object.transform().SetPosition(WaveSpot({0, 0}, 5));
  object.AddComponent<engine::SpriteRenderer>();
  Enemy& plain = object.AddComponent<Enemy>();
  // The object is active, so the creation step that sets current HP from the maximum has run
  // before this line; both values must be given by hand.
  plain.maxHp = plain.currentHp = 5000;
  plain.attackPower = 9;
  plain.attackCoolTime = 0.5f;
  // Undoes the bat's blow, so that full HP at the end proves the lunge cost nothing.
  Turret().HPReset();
  // The bat's line is still in the log, so the wait below looks for one more than this and not for
  // the first.
  const size_t before = Logged(kAttackLine);
  ASSERT_TRUE(StepUntil([&] { return Logged(kAttackLine) > before; }, 4));
  EXPECT_EQ(Turret().currentHp, Turret().maxHp);
}

TEST_F(EnemyTest, AtDoubleGameSpeedTheWalkAndTheBlowsTakeHalfTheTime) {
  world().time.scale = 2;
  Enemy& walker = PlaceTough(EnemyType::MediumRange, WaveSpot({-3, 0}));
  Enemy& striker = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}, 5));
  // With a cooldown of 1 this is 2.2 game seconds, which BlowTimes runs in 66 frames, or 1.1 real
  // seconds.
  const std::vector<double> blows = BlowTimes(2 * striker.attackCoolTime + 0.2);
  ASSERT_EQ(blows.size(), 2u) << "two blows in one attack interval of real time";
  EXPECT_NEAR(blows[0], striker.attackCoolTime, 3.0 / 60) << "the same game time";
  const double realSeconds = world().time.realTime;
  // Two units per game second times the scale of 2, over real time less one frame: after 1.1
  // seconds of walking the enemy is about 4.4 units nearer.
  EXPECT_NEAR(60 - walker.transform().position().z, 2 * 2 * (realSeconds - 1.0 / 60), 0.1)
      << "four units per real second";
}

TEST_F(EnemyTest, NoWalkAndNoNewCooldownWhileAPauseFlagIsUpButARunningCooldownStillEndsInABlow) {
  Enemy& walker = PlaceTough(EnemyType::MediumRange, WaveSpot({-3, 0}));
  Enemy& striker = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}, 5));
  Frames(2);  // the striker's cooldown is running
  float walkerAt = walker.transform().position().z;
  // Raises one flag at a time, so a flag that is ignored can't hide behind the others.
  for (bool* flag : {&Guide().isGuide, &Guide().isGuidePanel, &Guide().isInfoMessage}) {
    SCOPED_TRACE(::testing::Message() << "flag " << (flag - &Guide().isGuide));
    *flag = true;
    Frames(10);
    EXPECT_EQ(walker.transform().position().z, walkerAt);
    *flag = false;
    Frames(1);
    EXPECT_LT(walker.transform().position().z, walkerAt);
    // The enemy walked in the frame without a flag, so the next round needs a new place to compare
    // with.
    walkerAt = walker.transform().position().z;
  }
  Guide().isGuidePanel = true;
  // The loop took 3 * 11 frames after the first 2, about 0.58 seconds in all. A cooldown of 1 has
  // some 0.42 seconds left, and two further blows would fit in the window if new cooldowns could
  // start.
  const std::vector<double> blows = BlowTimes(3 * striker.attackCoolTime);
  EXPECT_EQ(blows.size(), 1u) << "the cooldown that was running ends in its blow; no other starts";
}

TEST_F(EnemyTest, AHitCostsHpFlashesRedAndShowsTheNumberAndTheHitEffect) {
  Enemy& enemy = Place(EnemyType::MediumDistance, WaveSpot({0, 0}, 30));
  Frames(1);
  const float hp = enemy.currentHp;
  // A fraction shows that HP loses the full 12.4 while the number on screen is printed as 12.
  enemy.TakeDamage(12.4f);
  EXPECT_FLOAT_EQ(enemy.currentHp, hp - 12.4f);
  EXPECT_EQ(enemy.spriteRen->color, (engine::Color{1, 0, 0, 1}));
  const auto numbers = HandedOut("DamageText");
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->GetComponentInChildren<engine::Text>()->text, "12");
  // The number stands 2 units nearer in depth than the enemy; the effect sits right on it.
  EXPECT_EQ(numbers[0]->transform().position(), enemy.transform().position() - glm::vec3(0, 0, 2));
  const auto effects = HandedOut("MergeBulletEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), enemy.transform().position());
  Seconds(0.15);
  EXPECT_EQ(enemy.spriteRen->color, engine::Color::White());
}

TEST_F(EnemyTest, TheBossIsHitTwoAndAHalfUnitsAboveItsFeetButItsNumberIsNot) {
  Enemy& boss = Place(EnemyType::Boss1, WaveSpot({0, 0}, 20));
  boss.TakeDamage(1);
  // at(0) throws on an empty list, so a missing effect fails the test instead of reading past the
  // end.
  EXPECT_EQ(HandedOut("MergeBulletEffect").at(0)->transform().position(),
            boss.transform().position() + glm::vec3(0, 2.5f, 0));
  EXPECT_EQ(HandedOut("DamageText").at(0)->transform().position().y, boss.transform().position().y);
}

TEST_F(EnemyTest, TheBarsFillInHalfASecondThenTheDirectOneFollowsHpAndTheDelayedOneEasesAfterIt) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 40));
  // 15 frames are 0.25 seconds, half of the fill. The wide band from 0.2 to 0.8 leaves the shape
  // of the fill open.
  Frames(15);
  EXPECT_GT(enemy.hpSlider->value(), 0.2f);
  EXPECT_LT(enemy.hpSlider->value(), 0.8f);
  // While filling, the delayed bar is held at 95 % of the direct one; both end at exactly 1.
  EXPECT_NEAR(enemy.hpDelaySlider->value(), 0.95f * enemy.hpSlider->value(), 1e-5f);
  Seconds(0.5);
  EXPECT_EQ(enemy.hpSlider->value(), 1);
  EXPECT_EQ(enemy.hpDelaySlider->value(), 1);

  enemy.TakeDamage(enemy.maxHp / 2);
  Frames(1);
  EXPECT_FLOAT_EQ(enemy.hpSlider->value(), 0.5f);
  // A gap of 0.5 closes by 2/60 of itself per frame.
  EXPECT_NEAR(enemy.hpDelaySlider->value(), 1 - 0.5f * 2 / 60, 1e-4f);
  // After 3 more seconds the gap is 0.5 times (58 / 60) to the power of about 180, roughly 0.001,
  // well inside the tolerance.
  Seconds(3);
  EXPECT_NEAR(enemy.hpDelaySlider->value(), 0.5f, 0.01f);
}

TEST_F(EnemyTest, AnEnemyWithNoMaximumHpShowsEmptyBarsInsteadOfNaN) {
  Enemy& enemy = Place(EnemyType::SmallRange, WaveSpot({0, 0}, 40));
  // 0 / 0 in floating point is NaN, and a bar that eases from its own last value would stay NaN
  // from then on.
  enemy.maxHp = enemy.currentHp = 0;
  Seconds(1);
  EXPECT_EQ(enemy.hpSlider->value(), 0);
  EXPECT_FALSE(std::isnan(enemy.hpDelaySlider->value()));
  EXPECT_LT(enemy.hpDelaySlider->value(), 0.5f) << "easing down from the filled bar";
  enemy.TakeDamage(0);
  EXPECT_TRUE(enemy.dead()) << "at 0 HP even a blow of 0 kills";
}

TEST_F(EnemyTest, TwoKillingHitsInOneFrameKillOnce) {
  Enemy& enemy = Place(EnemyType::SmallDistance, WaveSpot({0, 0}, 40));
  int deaths = 0;
  enemy.onDead.AddListener([&] { ++deaths; });
  // A handle and not a reference, because it can still be asked about the object after that has
  // been destroyed.
  const engine::Handle<engine::GameObject> object = enemy.gameObject();
  enemy.TakeDamage(enemy.currentHp);
  // Taken after the killing hit, so the number of that hit is included and the second hit must add
  // none.
  const size_t numbers = HandedOut("DamageText").size();
  // The object lives until the end of the frame, so a second hit in the same frame still reaches
  // it and has to be turned away by the dead enemy itself.
  enemy.TakeDamage(5);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(HandedOut("DamageText").size(), numbers) << "a dead enemy shows no number";
  EXPECT_EQ(Gold().uiPos->childCount(), 1u) << "one gold popup";
  Frames(1);
  EXPECT_FALSE(object) << "destroyed at the end of the frame of its death";
  EXPECT_EQ(HandedOut("DieSprite").size(), 1u);
}

TEST_F(EnemyTest, DeathRunsTheDeathHandlerBeforeTheGoldDrop) {
  Enemy& enemy = Place(EnemyType::SmallDistance, WaveSpot({0, 0}, 40));
  enemy.goldReward = 7;
  // Neither 0 nor 1, so the test also fails if the handler doesn't run.
  size_t popupsAtDeath = 99;
  enemy.onDead.AddListener([&] { popupsAtDeath = Gold().uiPos->childCount(); });
  enemy.TakeDamage(1e3f);
  EXPECT_EQ(popupsAtDeath, 0u);
  EXPECT_EQ(Gold().uiPos->childCount(), 1u);
}

TEST_F(EnemyTest, TheBombMarkShowsAndHidesAndTheBlastShakesWithoutDamage) {
  Enemy& enemy = Place(EnemyType::MediumRange, WaveSpot({0, 0}, 30));
  EXPECT_FALSE(enemy.aiminIndicator->activeSelf());
  enemy.AiminIndicatorActive(true);
  EXPECT_TRUE(enemy.aiminIndicator->activeSelf());
  enemy.AiminIndicatorActive(false);
  EXPECT_FALSE(enemy.aiminIndicator->activeSelf());
  const float hp = enemy.currentHp;
  enemy.Boom();
  // Boom gives the shake and the effect alone; HP must be the same to the bit.
  EXPECT_EQ(enemy.currentHp, hp);
  EXPECT_EQ(HandedOut("BoomEffect").size(), 1u);
}

TEST_F(EnemyTest, WithoutAControllerAnEnemyStandsStillAndItsBarsFollowItsHpFromTheStart) {
  world().Destroy(Game().gameObject());
  // The controller goes at the end of this frame, so the enemy placed next is made without one.
  Frames(1);
  Enemy& enemy = Place(EnemyType::MediumRange, WaveSpot({0, 0}, 5));
  // Set after the creation step has filled the HP. The bar must show 1 / 4 directly, without the
  // opening fill.
  enemy.currentHp = enemy.maxHp / 4;
  // Two cooldowns at the stop distance would be enough for a blow if the enemy were still acting.
  Seconds(2 * enemy.attackCoolTime);
  EXPECT_EQ(enemy.transform().position(), WaveSpot({0, 0}, 5));
  EXPECT_EQ(Logged(kAttackLine), 0u);
  EXPECT_FLOAT_EQ(enemy.hpSlider->value(), 0.25f);
}

}  // namespace
}  // namespace test
