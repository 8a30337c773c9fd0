// The turret: its target, its shots, its laser, its HUD and its fall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleField.h"
#include "engine/render/LineRenderer.h"

namespace test {
namespace {

using game::Enemy;
using game::EnemyType;

// Tests compare the laser with this colour exactly, so they must first let a running fade end.
constexpr engine::Color kMagenta{1, 0, 1, 1};

class PlayerTest : public BattleField {
 protected:
  engine::LineRenderer& Laser() { return *Turret().lineRenderer; }

  // Game times of the shots that hit `enemy` over `seconds`, with the damage of each.
  std::vector<std::pair<double, float>> Shots(Enemy& enemy, double seconds) {
    // The shots are read off the enemy's hp after each single frame, so two hits within one frame
    // would be recorded as one entry with their summed damage. The time stored is the game time at
    // the end of that frame.
    std::vector<std::pair<double, float>> shots;
    float hp = enemy.currentHp;
    // The product is cut to whole frames. The seconds are real ones, so at time scale 2 the same
    // count covers twice as much game time.
    for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
      Frames(1);
      if (enemy.currentHp != hp) {
        shots.push_back({world().time.gameTime, hp - enemy.currentHp});
        hp = enemy.currentHp;
      }
    }
    return shots;
  }
};

TEST_F(PlayerTest, ANewGameTurretShowsTheSavedStatsOnItsHud) {
  EXPECT_EQ(Turret().attackPower, 10);
  EXPECT_EQ(Turret().attackCooldown, 1.5f);
  EXPECT_EQ(Turret().currentHp, 60);
  EXPECT_EQ(Turret().maxHp, 60);
  EXPECT_EQ(driver.Text("Canvas/HUD/PlayerHpSlider/CurrentHpText"), "60");
  EXPECT_EQ(driver.Text("Canvas/HUD/PlayerHpSlider/MaxHpText"), "60");
  EXPECT_EQ(driver.Text("Canvas/HUD/AttackPowerText"), "10");
  // The slider holds a ratio, here 60 / 60, and not the hp itself.
  EXPECT_EQ(Turret().hpSlider->value(), 1);
  EXPECT_FALSE(Laser().enabled()) << "no target, no laser";
  EXPECT_EQ(Game().distanceText->text, "-");
}

TEST_F(PlayerTest, ItTakesTheNearestEnemyWithinThirtyUnits) {
  struct Case {
    const char* name;
    std::vector<float> depths;  // straight ahead, level with the gun
    int expected;               // index of the target, -1 for none
  };
  // Each case gives the depths in the order the enemies are placed. In the first one the turret
  // must pass over 28 for 12 and then stay with 12 when it meets 20, hence index 1.
  const Case cases[] = {
      {"the nearest of three", {28, 12, 20}, 1},
      {"exactly 30 is in range", {30}, 0},
      {"30.01 is out", {30.01f}, -1},
      {"equal distances keep the first placed", {15, 15}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldFire();
    std::vector<Enemy*> placed;
    for (float depth : c.depths) placed.push_back(&PlaceTough(EnemyType::SmallDistance, WaveSpot({0, 0}, depth)));
    Frames(1);
    // The sign is tested before the cast, because -1 turned into a size_t would index far outside
    // the vector.
    engine::GameObject* expected = c.expected < 0 ? nullptr : &placed[size_t(c.expected)]->gameObject();
    EXPECT_EQ(Turret().target(), expected);
    // The turret holds a target until it is destroyed, so an enemy left over from this case would
    // still be aimed at in the next one. The frame that follows lets the removal take effect.
    for (Enemy* e : placed) world().Destroy(e->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerTest, ItKeepsItsTargetUntilThatEnemyIsDestroyedEvenWhenANearerOneComesOrItLeavesTheRange) {
  HoldFire();
  Enemy& first = PlaceTough(EnemyType::MediumRange, WaveSpot({0, 0}, 25));
  Frames(1);
  ASSERT_EQ(Turret().target(), &first.gameObject());
  Enemy& nearer = PlaceTough(EnemyType::MediumRange, WaveSpot({1, 0}, 10));
  Frames(5);
  EXPECT_EQ(Turret().target(), &first.gameObject());
  // At 45 the enemy is well past the 30 units within which a target is taken, which shows that the
  // range counts when choosing a target and not when keeping one.
  first.transform().SetPosition(WaveSpot({0, 0}, 45));
  Frames(5);
  EXPECT_EQ(Turret().target(), &first.gameObject()) << "out of range, still held";
  first.TakeDamage(first.currentHp);
  Frames(2);
  EXPECT_EQ(Turret().target(), &nearer.gameObject());
}

TEST_F(PlayerTest, ItFiresEveryOneOverItsRateGameSecondsForItsFullAttackPower) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  // A rate of 1.5 gives one shot per 0.667 s, so the sixth falls at about 4.0 s and a tenth of a
  // second is left as margin. A turret that fired at once on taking its target would reach seven,
  // so the count also shows that the first shot waits a full period.
  const auto shots = Shots(enemy, 4.1);
  ASSERT_EQ(shots.size(), 6u) << "1.5 shots a second";
  for (const auto& [at, damage] : shots) EXPECT_EQ(damage, Turret().attackPower);
  // Hits are seen only at frame ends, so a gap may be off by one frame of 1/60 s. The extra
  // hundredth absorbs rounding.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i].first - shots[i - 1].first, 1 / 1.5, 1.01 / 60);
}

TEST_F(PlayerTest, AtDoubleGameSpeedItFiresTwiceAsOftenPerRealSecond) {
  world().time.scale = 2;
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 12));
  // Six shots are due by 4.0 game seconds and the seventh at about 4.67, so 4.3 lies between them
  // with room on both sides.
  const auto shots = Shots(enemy, 2.15);  // real seconds: 4.3 game seconds, in frames of 1/30
  EXPECT_EQ(shots.size(), 6u);
}

TEST_F(PlayerTest, ARateOfZeroOrBelowNeverFires) {
  for (float rate : {0.f, -1.5f}) {
    SCOPED_TRACE(rate);
    // Despite its name the field holds shots per second, and the time between shots is its
    // reciprocal. Zero would mean a division by zero and a negative rate a negative wait, so both
    // have to be caught before that.
    Turret().attackCooldown = rate;
    Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 15));
    EXPECT_TRUE(Shots(enemy, 2).empty());
    EXPECT_EQ(Turret().target(), &enemy.gameObject()) << "it still aims";
    // No frame is needed after this, because the next pass runs two seconds of frames before it
    // looks at the target again.
    world().Destroy(enemy.gameObject());
  }
}

TEST_F(PlayerTest, APauseFlagHoldsTheFireAndTheShotThatFellDueFiresRightAfter) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  Guide().isInfoMessage = true;
  EXPECT_TRUE(Shots(enemy, 2).empty());
  EXPECT_EQ(Turret().target(), &enemy.gameObject());
  Guide().isInfoMessage = false;
  Frames(1);
  // Three periods of 0.667 s fit into the two seconds of the pause, yet only one shot's damage is
  // missing in this frame. Shots that fall due during a pause do not pile up.
  EXPECT_EQ(enemy.currentHp, enemy.maxHp - Turret().attackPower);
}

TEST_F(PlayerTest, TheLaserPulsesYellowAtAShotAndFadesBackToMagentaInAFifthOfASecond) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  Frames(1);
  ASSERT_TRUE(Laser().enabled());
  EXPECT_EQ(Laser().startColor, kMagenta);
  // The tolerance is there because the enemy walks, so the laser's end and the enemy's place can
  // differ by one step within a frame.
  EXPECT_NEAR_POINT(Laser().points.back(), enemy.transform().position(), kOneStep);
  // This stops in the very frame in which the hp first drops, which the colour values below rely
  // on.
  ASSERT_TRUE(StepUntil([&] { return enemy.currentHp < enemy.maxHp; }, 1));
  // The shot's own frame: one twelfth of the way back from yellow.
  const engine::Color shot = Laser().startColor;
  // The fade of 0.2 s takes 12 frames, and one has already been applied. Green therefore stands at
  // 0.9216 * 11 / 12 = 0.845 on its way to 0.
  EXPECT_NEAR(shot.g, 0.92156863f * 11 / 12, 0.01f);
  EXPECT_NEAR(shot.b, 0.015686275f + (1 - 0.015686275f) / 12, 0.01f);
  // Alpha runs from 1 towards 0.3 during the fade, here 1 - 0.058 = 0.942, although the resting
  // magenta has alpha 1. It jumps back to 1 when the fade ends.
  EXPECT_NEAR(shot.a, 1 - 0.7f / 12, 0.01f);
  EXPECT_EQ(Laser().endColor, shot);
  Frames(5);
  EXPECT_LT(Laser().startColor.g, shot.g);
  EXPECT_LT(Laser().startColor.a, shot.a);
  // With the shot's own frame and the five before, this makes 14 frames, past the 12 of the fade
  // and well before the next shot 40 frames after the first.
  Frames(8);
  EXPECT_EQ(Laser().startColor, kMagenta) << "0.2 s after the shot, give or take a frame";
}

TEST_F(PlayerTest, TheAimMarkerAndTheLaserFollowTheTargetAndGoWithIt) {
  HoldFire();
  Enemy& enemy = PlaceTough(EnemyType::MediumRange, WaveSpot({-2, 0}, 25));
  Frames(1);
  engine::GameObject* marker = Turret().aimMarker();
  ASSERT_NE(marker, nullptr);
  Frames(30);
  EXPECT_NEAR_POINT(marker->transform().position(), enemy.transform().position(), kOneStep);
  EXPECT_NEAR_POINT(Laser().points.front(), Laser().transform().position(), 0.01f) << "from the muzzle";
  // The handle turns false once its object is destroyed, while the raw marker pointer must not be
  // used after that.
  const engine::Handle<engine::GameObject> markerHandle(marker);
  world().Destroy(enemy.gameObject());
  Frames(2);
  EXPECT_FALSE(markerHandle) << "the marker goes with the target";
  EXPECT_FALSE(Laser().enabled());
}

TEST_F(PlayerTest, AtTheBossTheLaserAndMarkerPointTwoAndAHalfUnitsUpWhileTheTurretTurnsToItsFeet) {
  HoldFire();
  Enemy& boss = PlaceTough(EnemyType::Boss1, WaveSpot({4, 0}, 20));
  Seconds(2);
  // No frame runs after this reading, so every comparison below is made against the same moment.
  const glm::vec3 feet = boss.transform().position();
  EXPECT_NEAR_POINT(Laser().points.back(), feet + glm::vec3(0, 2.5f, 0), kOneStep);
  EXPECT_NEAR_POINT(Turret().aimMarker()->transform().position(), feet + glm::vec3(0, 2.5f, 0), kOneStep);
  const glm::vec3 facing = Turret().transform().forward();
  // Height is dropped from both points, so this is the direction within the ground plane. A dot
  // product above 0.999 allows about 2.6 degrees of error.
  const glm::vec3 toFeet = glm::normalize(glm::vec3(feet.x, 0, feet.z) - glm::vec3(TurretAt().x, 0, TurretAt().z));
  EXPECT_GT(glm::dot(facing, toFeet), 0.999f) << "the body turns about the vertical axis only";
  EXPECT_NEAR(facing.y, 0, 1e-4f);
  const glm::vec3 gunFacing = Turret().gun->transform().forward();
  // Here the height difference is kept, since the gun tilts down to the feet while the body stays
  // level.
  EXPECT_GT(glm::dot(gunFacing, glm::normalize(feet - TurretAt())), 0.999f) << "the gun looks at the feet";
}

TEST_F(PlayerTest, TheDistanceTextCountsFromFifteenUnitsOut) {
  HoldFire();
  struct Case {
    float depth;
    const char* text;
  };
  // The text is the depth less 15: 14 would give -1 and is held at 0, 28 gives 13, and 29.6 gives
  // 14.6, which shows that the number is rounded and not cut. All three depths lie within the
  // range of 30, as the text needs a target.
  for (const Case& c : {Case{14, "0m"}, Case{28, "13m"}, Case{29.6f, "15m"}}) {
    SCOPED_TRACE(c.text);
    Enemy& enemy = PlaceTough(EnemyType::SmallDistance, WaveSpot({0, 0}, c.depth));
    Frames(1);
    // The turret's step runs before the new enemy's first walk.
    EXPECT_EQ(Game().distanceText->text, c.text);
    world().Destroy(enemy.gameObject());
    Frames(1);
  }
  EXPECT_EQ(Game().distanceText->text, "-");
}

TEST_F(PlayerTest, AHitLowersHpShowsTheOverlayAndTheHitPictureForHalfASecond) {
  Turret().TakeDamage(12);
  EXPECT_EQ(Turret().currentHp, 48);
  EXPECT_EQ(driver.Text("Canvas/HUD/PlayerHpSlider/CurrentHpText"), "48");
  // 48 / 60 = 0.8. No frame has run since the hit, so the text, the bar, the overlay and the
  // picture are all set within the call itself.
  EXPECT_FLOAT_EQ(Turret().hpSlider->value(), 0.8f);
  EXPECT_TRUE(Game().HitVolume->activeSelf());
  EXPECT_EQ(Turret().spriteren->sprite, Turret().hitSprite);
  EXPECT_EQ(Turret().spriteren->color, (engine::Color{1, 0, 0, 1}));
  Seconds(0.5);
  EXPECT_FALSE(Game().HitVolume->activeSelf());
  EXPECT_EQ(Turret().spriteren->sprite, Turret().idleSprite);
  EXPECT_EQ(Turret().spriteren->color, engine::Color::White());
}

TEST_F(PlayerTest, ATurretWithNoMaximumHpShowsAnEmptyBarInsteadOfNaN) {
  Turret().maxHp = 0;
  Turret().currentHp = 0;
  // The ratio would be 0 / 0 here, which is NaN in floating point.
  Turret().StatUIUpdate();
  EXPECT_FALSE(std::isnan(Turret().hpSlider->value()));
  EXPECT_EQ(Turret().hpSlider->value(), 0);
}

class TurretFall : public PlayerTest {
 protected:
  TurretFall() { HoldFire(); }
};

TEST_F(TurretFall, ABatBringingItToZeroDropsTheWaveRefillsItAndOpensTheRetryPanelOnce) {
  Enemy& wave = PlaceTough(EnemyType::MediumDistance, WaveSpot({3, 0}, 50));
  int waveDeaths = 0;
  wave.onDead.AddListener([&] { ++waveDeaths; });
  // The handle is taken while the enemy is alive, because after the fall it is the only way to ask
  // whether the object still exists.
  const engine::Handle<engine::GameObject> waveObject = wave.gameObject();
  Enemy& bat = PlaceTough(EnemyType::SmallRange, WaveSpot({0, 0}, 5));
  // One bite takes exactly the hp that is left, so the fall is tested at zero itself and not below
  // it.
  bat.attackPower = Turret().currentHp;
  Game().bossShield->SetActive(true);
  Game().bossShieldActive = true;
  ASSERT_TRUE(StepUntil([&] { return !waveObject; }, 3)) << "the fall drops the wave";
  EXPECT_EQ(waveDeaths, 0) << "dropped enemies do not die";
  EXPECT_TRUE(Stage().spawnedEnemies.empty());
  EXPECT_EQ(Turret().currentHp, Turret().maxHp);
  EXPECT_EQ(driver.Text("Canvas/HUD/PlayerHpSlider/CurrentHpText"), "60");
  EXPECT_FALSE(Game().bossShield->activeSelf());
  EXPECT_FALSE(Game().bossShieldActive) << "the flag goes with the picture";
  EXPECT_TRUE(Game().retryGuidePanel->activeSelf());
  EXPECT_TRUE(Guide().isGuidePanel);

  Game().retryGuidePanel->SetActive(false);
  Guide().isGuidePanel = false;
  // The damage goes 5 past zero, and the hp must still come back at the full 60, so the excess is
  // not carried into the refill.
  Turret().TakeDamage(Turret().currentHp + 5);
  EXPECT_EQ(Turret().currentHp, Turret().maxHp);
  EXPECT_FALSE(Game().retryGuidePanel->activeSelf()) << "the panel shows at the first fall only";
}

TEST_F(TurretFall, DuringABossSkillItFlipsTheBossMergeFieldBack) {
  Game().isSkillActive = true;
  Game().bossMergeField->SetActive(true);
  // The fields are put by hand into the state of a running boss skill, so that the fall has
  // something to undo.
  Game().mergeField->gameObject().SetActive(false);
  Game().reloadFalseUI->SetActive(true);
  Game().reloadBtnPressEvents->SetEnabled(false);
  Turret().TakeDamage(1e3f);
  // The reload controls are checked before any frame runs, so they are released within the call,
  // whereas the flip of the field gets 0.4 s.
  EXPECT_FALSE(Game().reloadFalseUI->activeSelf());
  EXPECT_TRUE(Game().reloadBtnPressEvents->enabled());
  Seconds(0.4);
  EXPECT_FALSE(Game().bossMergeField->activeSelf());
  EXPECT_TRUE(Game().mergeField->gameObject().activeSelf());
  const glm::quat rest = Game().mergeField->transform().localRotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. The bound
  // allows about half a degree.
  EXPECT_GT(std::abs(glm::dot(rest, glm::quat(1, 0, 0, 0))), 0.99999f) << "flipped back to 0 degrees";
}

TEST_F(TurretFall, OutsideABossSkillTheFieldIsLeftAlone) {
  // The field is shown without isSkillActive, which proves that the flip depends on that flag and
  // not on the field being visible.
  Game().bossMergeField->SetActive(true);
  Turret().TakeDamage(1e3f);
  Seconds(0.4);
  EXPECT_TRUE(Game().bossMergeField->activeSelf());
}

}  // namespace
}  // namespace test
