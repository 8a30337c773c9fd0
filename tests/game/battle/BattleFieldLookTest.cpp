// What the player sees of the battle field: where it stands on screen, and a screenshot of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BattleField.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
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

  struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };

  Frame Render() {
    auto& render = engine::RenderSystem::Of(world());
    engine::OffscreenRenderer image(world().screen.width, world().screen.height);
    EXPECT_TRUE(image.ok()) << image.error();
    image.Draw(render.BuildFrame(world()), render.clearColor);
    return {image.width(), image.height(), image.Pixels()};
  }

  // Pixels that differ between two frames in the square of half side `reach` around a reference point.
  static int Changed(const Frame& a, const Frame& b, glm::vec2 at, int reach) {
    const float scale = float(a.width) / 1080.f;
    const int cx = int(at.x * scale), cy = int(at.y * scale);
    int changed = 0;
    for (int y = std::max(0, cy - reach); y <= std::min(a.height - 1, cy + reach); ++y)
      for (int x = std::max(0, cx - reach); x <= std::min(a.width - 1, cx + reach); ++x)
        changed += a.pixels[size_t(y * a.width + x)] != b.pixels[size_t(y * a.width + x)];
    return changed;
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

// A fight drawn at the phone's resolution: every standing enemy and the turret leave ink where the scene puts them.
// The picture is also written to $MD_SCREENSHOT_DIR/battle.png when that is set, for looking at by eye.
TEST_F(BattleFieldLook, AFightOnTheField) {
  const Frame empty = Render();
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
  const Frame fight = Render();

  int standing = 0;
  for (const auto& enemy : Stage().spawnedEnemies) {
    if (!enemy || enemy->currentHp <= 0) continue;
    const glm::vec3 at = enemy->transform().position();
    EXPECT_GT(Changed(empty, fight, OnScreen(at), 6), 0) << "the enemy at depth " << at.z << " is drawn";
    ++standing;
  }
  EXPECT_EQ(standing, 7) << "the slime died, the seven others stand";
  EXPECT_GT(Changed(empty, fight, OnScreen(Turret().transform().position()), 30), 0) << "the turret aims at the swarm";

  if (const char* dir = std::getenv("MD_SCREENSHOT_DIR")) {
    std::string error;
    ASSERT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / "battle.png", &error)) << error;
  }
}

}  // namespace
}  // namespace test
