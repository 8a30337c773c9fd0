// Merge bullets: the curved flight to the nearest enemy, the hit, and the return to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleField.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/MergeBullet.h"

namespace test {
namespace {

using game::Enemy;
using game::EnemyType;
using game::MergeBullet;

// In front of the camera, where the board's items stand, level with the enemies.
constexpr glm::vec3 kLaunch{0, 1.5f, -30};

// Follows bullets from one of the three pools, "MergeBullet1" to "MergeBullet3", through their
// flight and back. A bullet plans its leg when the pool enables it, so enemies must be placed, and
// the bullet's settings changed, before Launch. Tests that measure the flight itself switch off
// the target's collider, so that no hit cuts the leg short.
class MergeBulletTest : public BattleField {
 protected:
  MergeBulletTest() { HoldFire(); }

  static MergeBullet& Launch(int pool, glm::vec3 at = kLaunch) {
    engine::GameObject* object = game::ObjectPool::SpawnFromPool("MergeBullet" + std::to_string(pool), at);
    return *object->GetComponent<MergeBullet>();
  }
  // Sets up the copy the pool hands out next, before its enable plans the flight.
  static MergeBullet& Next(int pool) {
    // The pool is a queue and hands out its front, so this is the object the next Launch returns.
    // The pool must not be empty here, as front() has no answer for that.
    return *PoolNamed("MergeBullet" + std::to_string(pool)).pool.front()->GetComponent<MergeBullet>();
  }
  static bool Waiting(const MergeBullet& bullet, int pool) {
    // Asks for both: a bullet that is merely switched off, without being back in its queue,
    // doesn't count as returned.
    return !bullet.gameObject().activeSelf() && PoolNamed("MergeBullet" + std::to_string(pool)).Holds(bullet.gameObject());
  }
};

TEST_F(MergeBulletTest, AMergesThreeBulletsCurveToTheNearestEnemyAndEachHitsForASixthOfTheAttackPower) {
  // The farther enemy is made first, so picking the first one found would fail the test.
  Enemy& far = PlaceTough(EnemyType::MediumDistance, WaveSpot({3, 0}, 40));
  Enemy& near = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 25));
  std::vector<MergeBullet*> bullets;
  for (int pool = 1; pool <= 3; ++pool) bullets.push_back(&Launch(pool));
  for (MergeBullet* b : bullets) {
    EXPECT_EQ(b->aimedEnemy(), &near.gameObject());
    EXPECT_TRUE(b->curving());
  }
  // Each leg bends away from the straight line to where the enemy stood.
  std::vector<float> widest(3, 0);
  // One end serves for all three, as they start at the same point and aim at the same enemy before
  // it has walked on.
  const glm::vec3 end = bullets[0]->legEnd();
  ASSERT_TRUE(StepUntil(
      [&] {
        for (size_t i = 0; i < 3; ++i) {
          const glm::vec3 p = bullets[i]->transform().position();
          const glm::vec3 along = glm::normalize(end - kLaunch);
          // Takes away the part of the offset that runs along the straight line; what is left is
          // the distance from it. For a line along z and an offset of (0.3, 0.4, 7) that is (0.3,
          // 0.4, 0), or 0.5.
          widest[i] = std::max(widest[i], glm::length((p - kLaunch) - along * glm::dot(p - kLaunch, along)));
        }
        return Waiting(*bullets[0], 1) && Waiting(*bullets[1], 2) && Waiting(*bullets[2], 3);
      },
      6));
  for (float w : widest) EXPECT_GT(w, 0.3f);
  EXPECT_NEAR(near.maxHp - near.currentHp, 3 * Turret().attackPower / 6, 1e-2f) << "10 / 6 each, 5 for the merge";
  EXPECT_EQ(far.currentHp, far.maxHp);
}

TEST_F(MergeBulletTest, EachWaitsItsOwnDelayOfAtMostHalfASecondBeforeItFlies) {
  PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 40));
  std::vector<MergeBullet*> bullets;
  for (int pool = 1; pool <= 3; ++pool) bullets.push_back(&Launch(pool));
  // -1 stands for not moved yet, so a bullet that stays put fails the lower bound below.
  std::vector<int> firstMove(3, -1);
  for (int frame = 1; frame <= 40; ++frame) {
    Frames(1);
    for (size_t i = 0; i < 3; ++i)
      if (firstMove[i] < 0 && bullets[i]->transform().position() != kLaunch) firstMove[i] = frame;
  }
  for (int f : firstMove) {
    EXPECT_GE(f, 1);
    // 0.5 seconds are 30 frames, and the first movement shows in the one after.
    EXPECT_LE(f, 31) << "0.5 s";
  }
  EXPECT_FALSE(firstMove[0] == firstMove[1] && firstMove[1] == firstMove[2]) << "drawn for each bullet";
}

TEST_F(MergeBulletTest, ALegTakesItsStraightLengthOverTheSpeedWhateverTheCurve) {
  Guide().isGuide = true;  // enemies stand still; bullets fly on
  Enemy& target = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 25));
  target.GetComponent<engine::BoxCollider>()->SetEnabled(false);  // so the bullet flies its whole leg
  // Reached while still waiting in the pool, because changes made after Launch would come too late
  // for the delay and the planned leg.
  MergeBullet& next = Next(1);
  next.speed = 5;
  next.minStartDelay = next.maxStartDelay = 0;
  MergeBullet& bullet = Launch(1, target.transform().position() - glm::vec3(0, 0, 10));
  ASSERT_EQ(bullet.aimedEnemy(), &target.gameObject());
  int frames = 0;
  // The exact comparison relies on the bullet being put right on its end point on arrival. The cap
  // of 200 frames ends the loop if that doesn't happen.
  while (bullet.transform().position() != target.transform().position() && frames < 200) {
    Frames(1);
    ++frames;
  }
  // 10 / 5 is 2 seconds, or 120 frames; a time based on the longer, curved path would give more.
  EXPECT_NEAR(frames, 120, 1) << "10 units at 5 a second";
}

TEST_F(MergeBulletTest, AtDoubleGameSpeedALegTakesHalfTheRealTime) {
  Guide().isGuide = true;
  // Set before the launch, so the whole leg runs at double speed: 2 game seconds in 60 frames.
  world().time.scale = 2;
  Enemy& target = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 25));
  target.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  MergeBullet& next = Next(2);
  next.speed = 5;
  next.minStartDelay = next.maxStartDelay = 0;
  MergeBullet& bullet = Launch(2, target.transform().position() - glm::vec3(0, 0, 10));
  int frames = 0;
  while (bullet.transform().position() != target.transform().position() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
}

TEST_F(MergeBulletTest, AttackPowerIsReadAtTheHit) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  MergeBullet& bullet = Launch(2);
  // Raised while the bullet is already out. A sixth of 60 is 10; a power remembered from the
  // launch would deal less.
  Turret().attackPower = 60;
  ASSERT_TRUE(StepUntil([&] { return Waiting(bullet, 2); }, 5));
  EXPECT_FLOAT_EQ(enemy.maxHp - enemy.currentHp, 10);
}

TEST_F(MergeBulletTest, WithNoEnemyItFliesStraightAheadAndComesBackToItsPoolAtTheEnd) {
  Next(3).speed = 100;
  MergeBullet& bullet = Launch(3);
  EXPECT_FALSE(bullet.curving());
  EXPECT_EQ(bullet.legEnd(), kLaunch + glm::vec3(0, 0, 100));
  // The leg of 100 units at speed 100 takes 1 second, after a delay of up to 0.5. It can't be over
  // at 0.8, and must be by 1.5, within the second waited below.
  Seconds(0.8);
  EXPECT_TRUE(bullet.gameObject().activeSelf()) << "still on its way";
  ASSERT_TRUE(StepUntil([&] { return Waiting(bullet, 3); }, 1));
}

TEST_F(MergeBulletTest, ItSkipsEnemiesOnInactiveObjects) {
  Enemy& hidden = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 10));
  Enemy& shown = PlaceTough(EnemyType::MediumDistance, WaveSpot({2, 0}, 45));
  // The hidden enemy is much nearer and would be chosen if inactive objects counted. It has to be
  // switched off before the launch, when the aim is taken.
  hidden.gameObject().SetActive(false);
  MergeBullet& bullet = Launch(1);
  EXPECT_EQ(bullet.aimedEnemy(), &shown.gameObject());
  EXPECT_EQ(Turret().target(), nullptr);
  Frames(1);
  EXPECT_EQ(Turret().target(), nullptr) << "the turret skips it too; the other is out of range";
}

TEST_F(MergeBulletTest, TouchingTwoEnemiesInOneStepItHitsOnceAndReturnsOnce) {
  Enemy& a = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  Enemy& b = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  // With the enemy components off neither one walks, while their objects and colliders stay, so
  // both are still touched at the same spot.
  a.SetEnabled(false);
  b.SetEnabled(false);
  MergeBullet& bullet = Launch(2, a.transform().position());
  Frames(2);
  // Adds up both losses, since either enemy may be the one that is hit. One hit is 10 / 6, about
  // 1.67; two would give 3.33.
  const float dealt = (a.maxHp - a.currentHp) + (b.maxHp - b.currentHp);
  EXPECT_NEAR(dealt, Turret().attackPower / 6, 1e-3f);
  EXPECT_TRUE(Waiting(bullet, 2));
  size_t queued = 0;
  // Counts the entries instead of asking whether the pool holds the bullet, which would also be
  // true of a bullet queued twice.
  for (const auto& h : PoolNamed("MergeBullet2").pool) queued += h.get() == &bullet.gameObject();
  EXPECT_EQ(queued, 1u);
  EXPECT_EQ(Logged("이미 풀"), 0u) << "no second return was even tried";
}

TEST_F(MergeBulletTest, ALegOfNoLengthIsAnArrivalEvenWhenTheGameStandsStill) {
  Enemy& enemy = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  enemy.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  MergeBullet& next = Next(1);
  // A delay would not run out once the game stands still, so the bullet must be free to fly from
  // the start.
  next.minStartDelay = next.maxStartDelay = 0;
  // Launched on the very spot it aims at, so the leg's length, and with it its duration, is 0.
  // Dividing by that would give NaN as a position.
  MergeBullet& bullet = Launch(1, enemy.transform().position());
  world().time.scale = 0;
  Frames(3);
  const glm::vec3 at = bullet.transform().position();
  EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
  EXPECT_EQ(at, enemy.transform().position());
}

TEST_F(MergeBulletTest, ItAimsAgainAtEachArrivalAndTheBezierPointRunsFromStartToEnd) {
  const glm::vec3 s{0, 0, 0}, c{0, 4, 5}, e{0, 0, 10};
  EXPECT_EQ(MergeBullet::CalculateBezierCurve(s, c, e, 0), s);
  EXPECT_EQ(MergeBullet::CalculateBezierCurve(s, c, e, 1), e);
  // Halfway, the start and the end weigh a quarter each and the control point a half: y is 0.5 * 4
  // = 2 and z is 0.5 * 5 + 0.25 * 10 = 5.
  EXPECT_EQ(MergeBullet::CalculateBezierCurve(s, c, e, 0.5f), glm::vec3(0, 2, 5));

  Enemy& gone = PlaceTough(EnemyType::MediumDistance, WaveSpot({0, 0}, 20));
  Enemy& other = PlaceTough(EnemyType::MediumDistance, WaveSpot({-4, 3}, 58));
  // Both colliders are off, so the legs end by arrival and not by a hit, which would send the
  // bullet back to its pool.
  gone.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  other.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  MergeBullet& bullet = Launch(1);
  ASSERT_EQ(bullet.aimedEnemy(), &gone.gameObject());
  const glm::vec3 firstEnd = bullet.legEnd();
  // The target vanishes in mid-flight. The bullet finishes the leg to the old end point and looks
  // for an enemy again there.
  world().Destroy(gone.gameObject());
  // A changed end point is the sign that a new leg has been planned.
  ASSERT_TRUE(StepUntil([&] { return bullet.legEnd() != firstEnd; }, 5));
  EXPECT_EQ(bullet.aimedEnemy(), &other.gameObject()) << "the nearest that is left, however far";
  EXPECT_TRUE(bullet.curving());
}

}  // namespace
}  // namespace test
