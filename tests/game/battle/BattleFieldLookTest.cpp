// What the player sees of the battle field: where it stands on screen, and a screenshot of a fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BattleField.h"
#include "engine/render/Camera.h"
#include "game/battle/MergeBullet.h"

namespace test {
namespace {

using game::EnemyType;

class BattleFieldLook : public BattleField {
 protected:
  // The phone's own resolution, so a screenshot shows every detail.
  BattleFieldLook() : BattleField(DriverOptions{.screen = {1080, 1920}}) {}

  static glm::vec2 OnScreen(glm::vec3 world) {
    const engine::Camera& camera = *Game().canvas->viewCamera();
    const glm::vec3 screen = camera.WorldToScreen(world);
    // In reference pixels, whatever the headless screen's size.
    return glm::vec2(screen) * (1080.f / float(camera.world().screen.width));
  }
};

TEST_F(BattleFieldLook, TheTurretStandsAboveTheBoardAndTheSpawnLineNearTheTop) {
  const glm::vec2 turretFoot = OnScreen({0, 0, 0});
  const glm::vec2 spawn = OnScreen(WaveSpot({0, 0}));
  EXPECT_GT(turretFoot.y, 760);
  EXPECT_LT(turretFoot.y, 1040) << "the board starts at 1040";
  EXPECT_GT(spawn.y, 150) << "below the gold counter and speed button";
  EXPECT_LT(spawn.y, 400);
  // The whole lane, spawn line included, is on screen.
  EXPECT_GT(OnScreen(WaveSpot({-4, 0})).x, 0);
  EXPECT_LT(OnScreen(WaveSpot({4, 0})).x, 1080);
}

// Writes the frame of a fight to $MD_SCREENSHOT_DIR/battle.png when that is set, for looking at by eye.
TEST_F(BattleFieldLook, AFightOnTheField) {
  const std::pair<EnemyType, glm::vec3> cast[] = {
      {EnemyType::MediumRange, WaveSpot({-3, 0}, 24)},  {EnemyType::SmallDistance, WaveSpot({2.5f, 0}, 9)},
      {EnemyType::MediumDistance, WaveSpot({0, 0}, 40)}, {EnemyType::SmallRange, WaveSpot({-1.5f, 0}, 50)},
      {EnemyType::VerySmallRange, WaveSpot({3.5f, 0.5f}, 33)}, {EnemyType::Boss1, WaveSpot({0, 0}, 58)},
      {EnemyType::MediumRange, WaveSpot({3, 0}, 56)},   {EnemyType::MediumDistance, WaveSpot({-1, 0}, 6)},
  };
  for (const auto& [type, at] : cast) PlaceTough(type, at).goldReward = 12;
  Seconds(1.2);
  for (int i = 1; i <= 3; ++i) game::ObjectPool::SpawnFromPool("MergeBullet" + std::to_string(i), {0.6f * float(i), 0.5f, -30});
  Seconds(0.5);
  game::Enemy* slime = Stage().spawnedEnemies[1].get();
  slime->TakeDamage(slime->currentHp);
  Stage().spawnedEnemies[0]->TakeDamage(25);
  Seconds(0.45);
  const char* dir = std::getenv("MD_SCREENSHOT_DIR");
  if (!dir) GTEST_SKIP() << "set MD_SCREENSHOT_DIR to keep the picture";
  std::string error;
  ASSERT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / "battle.png", &error)) << error;
}

}  // namespace
}  // namespace test
