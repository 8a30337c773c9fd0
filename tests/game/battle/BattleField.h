#pragma once
// The real battle scene, headless, with the stage flow switched off so a test places every enemy itself through
// the scene's enemy factory, the way the wave routine does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/GoldManager.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"

namespace test {

// Points that may be a frame's walk apart: the turret aims before the enemies take their step in a frame.
#define EXPECT_NEAR_POINT(a, b, tolerance) EXPECT_LE(glm::distance((a), (b)), (tolerance))
inline constexpr float kOneStep = 2.f / 60 + 1e-4f;

// Where the wave routine puts an entry authored at wave position (x, y).
inline glm::vec3 WaveSpot(glm::vec2 wave, float depth = 60) { return {wave.x, wave.y + 1.5f, depth}; }

class BattleField : public ::testing::Test {
 public:
  static constexpr int kFramesPerSecond = 60;

  explicit BattleField(DriverOptions options = {}) : driver(std::move(options)) {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kBattleSceneName);
    // No waves: the tests place their own enemies.
    game::StageManager::instance->SetEnabled(false);
    driver.Frames(1);
  }

  engine::World& world() { return driver.world(); }
  static game::GameManager& Game() { return *game::GameManager::instance; }
  static game::Player& Turret() { return *Game().playerScript; }
  static game::StageManager& Stage() { return *game::StageManager::instance; }
  static game::GoldManager& Gold() { return *game::GoldManager::instance; }
  static game::GuideManager& Guide() { return *game::GuideManager::instance; }
  static glm::vec3 TurretAt() { return Turret().transform().position(); }
  // The turret keeps its aim but never fires.
  static void HoldFire() { Turret().attackCooldown = 0; }

  // An enemy of the kind at a spot, listed as the wave routine lists it.
  game::Enemy& Place(game::EnemyType type, glm::vec3 at) {
    game::Enemy* enemy = Stage().factory->CreateEnemy(type, at, glm::quat(1, 0, 0, 0));
    if (!enemy) throw std::runtime_error("the factory made no enemy");
    Stage().enemys.emplace_back(enemy);
    Stage().spawnedEnemies.emplace_back(enemy);
    return *enemy;
  }
  // One that no test's shots or blows will end by accident (and whose HP still counts tenths exactly).
  game::Enemy& PlaceTough(game::EnemyType type, glm::vec3 at) {
    game::Enemy& enemy = Place(type, at);
    enemy.maxHp = enemy.currentHp = 5000;
    return enemy;
  }

  void Frames(int n) { driver.Frames(n); }
  void Seconds(double s) { driver.Seconds(s); }
  // Steps until `done` holds, at most `limit` game seconds; false when it never did.
  template <typename Done>
  bool StepUntil(Done&& done, double limit) {
    for (int i = 0; i < int(limit * kFramesPerSecond / world().time.scale) + 1; ++i) {
      if (done()) return true;
      driver.Frames(1);
    }
    return done();
  }

  static game::Pool& PoolNamed(const std::string& name) {
    game::ObjectPool& pools = *game::ObjectPool::instance;
    return pools.poolList.at(pools.poolDictionary.at(name));
  }
  // The pool's copies that are out now: active ones, wherever their user put them.
  std::vector<engine::GameObject*> HandedOut(const std::string& poolName) {
    std::vector<engine::GameObject*> out;
    const engine::GameObject* original = PoolNamed(poolName).poolObject.get();
    if (!original) return out;
    const std::string copyName = original->name() + "(Clone)";
    world().ForEachObject([&](engine::GameObject& o) {
      if (o.activeInHierarchy() && o.name() == copyName) out.push_back(&o);
    });
    return out;
  }

  size_t Logged(std::string_view fragment) const { return driver.log().Count(fragment); }

  HeadlessDriver driver;
};

}  // namespace test
