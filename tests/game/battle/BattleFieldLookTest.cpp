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
#include "engine/render/SpriteRenderer.h"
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

// Where a frame differs from another: the box of the changed pixels, in pixels of a 540 px wide screen.
struct Ink {
  int changed = 0;
  glm::vec2 min{1e9f}, max{-1e9f};
  float height() const { return max.y - min.y; }
};

// Each kind standing near the turret, alone: its picture at least about 60 px tall on a 540 px wide screen, its HP
// bar wholly above its head, and a damage number risen clear of it.
TEST_F(BattleFieldLook, EachKindNearTheTurretReadsAtAGlance) {
  HoldFire();
  const auto inkBetween = [](const Frame& a, const Frame& b) {
    Ink ink;
    const float to540 = 540.f / float(a.width);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.pixels[size_t(y * a.width + x)] != b.pixels[size_t(y * a.width + x)]) {
          ++ink.changed;
          ink.min = glm::min(ink.min, glm::vec2(x, y) * to540);
          ink.max = glm::max(ink.max, glm::vec2(x + 1, y + 1) * to540);
        }
    return ink;
  };
  for (const EnemyType type : {EnemyType::VerySmallRange, EnemyType::SmallRange, EnemyType::SmallDistance,
                               EnemyType::MediumRange, EnemyType::MediumDistance}) {
    SCOPED_TRACE(ToString(type));
    // Straight ahead, where it stops: 5 units from the gun.
    game::Enemy& enemy = PlaceTough(type, WaveSpot({0, 0}, 5));
    engine::GameObject& bars = *enemy.gameObject().FindChild("HpBars");
    Seconds(1);  // past the bars' fill
    bars.SetActive(false);
    auto& picture = *enemy.GetComponent<engine::SpriteRenderer>();
    picture.SetEnabled(false);
    const Frame without = Render();
    picture.SetEnabled(true);
    const Ink body = inkBetween(without, Render());
    EXPECT_GE(body.height(), 58) << "the picture is " << body.height() << " px tall";
    // The bars lie wholly above the head.
    bars.SetActive(true);
    float barBottom = -1e9f;
    for (const glm::vec3& corner : bars.GetComponent<engine::RectTransform>()->GetWorldCorners())
      barBottom = std::max(barBottom, OnScreen(corner).y / 2);
    EXPECT_LE(barBottom, body.min.y + 1) << "the HP bar lies over the head";

    // A hit's number, a moment later, stands clear above the head too.
    enemy.TakeDamage(3);
    Seconds(0.25);
    const std::vector<engine::GameObject*> numbers = HandedOut("DamageText");
    ASSERT_EQ(numbers.size(), 1u);
    const Frame withNumber = Render();
    numbers[0]->SetActive(false);
    const Ink number = inkBetween(Render(), withNumber);
    EXPECT_GT(number.changed, 0) << "the number is drawn";
    EXPECT_LE(number.max.y, body.min.y + 1) << "the number has risen clear of the head";
    world().Destroy(enemy.gameObject());
    Stage().enemys.clear();
    Stage().spawnedEnemies.clear();
    Seconds(1);
  }
}

// Twenty enemies of every kind in rows in front of the turret, as a late round's wave ends up: each shows on the
// picture. Written to $MD_SCREENSHOT_DIR/crowd.png when that is set.
TEST_F(BattleFieldLook, TwentyEnemiesNearTheTurretAllShow) {
  HoldFire();
  const EnemyType kinds[] = {EnemyType::VerySmallRange, EnemyType::SmallRange, EnemyType::SmallDistance,
                             EnemyType::MediumRange, EnemyType::MediumDistance};
  for (int i = 0; i < 20; ++i) {
    // Offsets up to 4 across, rows a little apart in depth, as the campaign generator spreads a wave.
    const float x = -3.6f + 7.2f * float(i % 5) / 4 + (i / 5 % 2 ? 0.9f : 0);
    PlaceTough(kinds[(i * 3) % 5], WaveSpot({std::min(x, 3.8f), 0}, 4.5f + 1.8f * float(i / 5)));
  }
  const Frame empty = [&] {
    for (const auto& enemy : Stage().spawnedEnemies) enemy->gameObject().SetActive(false);
    Frame frame = Render();
    for (const auto& enemy : Stage().spawnedEnemies) enemy->gameObject().SetActive(true);
    return frame;
  }();
  // With the stage flow off, the retry button is never hidden at the first frame; a wave's crowd never sees it.
  Stage().retryButtonPanel->SetActive(false);
  Seconds(1);
  const Frame crowd = Render();
  for (const auto& enemy : Stage().spawnedEnemies) {
    const glm::vec3 at = enemy->transform().position();
    EXPECT_GT(Changed(empty, crowd, OnScreen(at), 6), 0) << "the enemy at (" << at.x << ", " << at.z << ") is drawn";
  }
  if (const char* dir = std::getenv("MD_SCREENSHOT_DIR")) {
    std::string error;
    ASSERT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / "crowd.png", &error)) << error;
  }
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
