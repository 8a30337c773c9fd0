// The battle on the real battle scene, headless: one game frame with 60 enemies advancing, the turret firing, 30
// merge bullets in flight and 50 gold pickups (goal: under 150 us), and the nearest-enemy search the turret and the
// bullets run, over 200 enemies (goal: under 2 us). Drawing is not part of either.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/scene_services/ObjectPool.h"
#include "BenchScene.h"

namespace {

namespace fs = std::filesystem;
using game::EnemyType;

constexpr double kFrame = 1.0 / 60;
// Often enough that the field stays full: bullets that hit and pickups whose time is up are replaced.
constexpr int kRefillFrames = 15;

// The battle scene with the stage flow switched off, so the bench alone decides what is on the field.
class Battle {
 public:
  Battle() : scene_("battle") {
    game::StageManager::instance->SetEnabled(false);
    Step();
  }

  engine::World& world() { return scene_.world(); }
  void Step() { scene_.Step(); }

  // Tough enemies spread over the lane, so they walk for the whole run instead of dying.
  std::vector<engine::Handle<game::Enemy>> PlaceEnemies(int count, float nearest, float farthest) {
    std::vector<engine::Handle<game::Enemy>> placed;
    for (int i = 0; i < count; ++i) {
      const float x = -4 + 8 * float(i % 9) / 8;
      const float z = nearest + (farthest - nearest) * float(i) / float(count);
      const auto type = EnemyType(i % 6 == 3 ? 0 : i % 6);
      game::Enemy* enemy = game::StageManager::instance->factory->CreateEnemy(type, {x, 1.5f, z}, glm::quat(1, 0, 0, 0));
      enemy->maxHp = enemy->currentHp = 1e9f;
      enemy->goldReward = 3;
      placed.emplace_back(enemy);
      homes_.push_back({enemy, {x, 1.5f, z}});
    }
    return placed;
  }
  // Puts every enemy back where it started, so it keeps advancing rather than standing at the turret.
  void SendEnemiesBack() {
    for (auto& [enemy, home] : homes_)
      if (game::Enemy* e = enemy.get()) e->transform().SetPosition(home);
  }
  // Keeps `count` objects of the pools out, launching more from the board's side of the field.
  static void TopUp(const std::vector<std::string>& pools, size_t count, glm::vec3 from) {
    for (size_t i = Out(pools); i < count; ++i)
      game::ObjectPool::SpawnFromPool(pools[i % pools.size()], from + glm::vec3(float(i % 7) - 3, 0, 0));
  }
  static size_t Out(const std::vector<std::string>& pools) {
    size_t out = 0;
    for (const std::string& name : pools) out += OutOf(name);
    return out;
  }

 private:
  static size_t OutOf(const std::string& name) {
    game::ObjectPool& pools = *game::ObjectPool::instance;
    const game::Pool& pool = pools.poolList.at(pools.poolDictionary.at(name));
    return pool.parentObject->childCount() - pool.poolLength();
  }

  bench::BenchScene scene_;
  std::vector<std::pair<engine::Handle<game::Enemy>, glm::vec3>> homes_;
};

void BM_BattleFrame(benchmark::State& state) {
  Battle battle;
  battle.PlaceEnemies(60, 12, 60);
  const std::vector<std::string> bullets{"MergeBullet1", "MergeBullet2", "MergeBullet3"};
  const glm::vec3 board{0, 1.5f, -30};
  auto refill = [&] {
    battle.SendEnemiesBack();
    Battle::TopUp(bullets, 30, board);
    Battle::TopUp({"Gold"}, 50, {0, 2, 20});
  };
  refill();
  for (int i = 0; i < 30; ++i) battle.Step();  // past the bars' fill and the first shots
  int frame = 0;
  double bulletsOut = 0, pickupsOut = 0;
  for (auto _ : state) {
    if (++frame % kRefillFrames == 0) {
      state.PauseTiming();
      bulletsOut += double(Battle::Out(bullets));
      pickupsOut += double(Battle::Out({"Gold"}));
      refill();
      state.ResumeTiming();
    }
    battle.Step();
  }
  // What was on the field just before each refill, on average: the fewest of the whole run.
  const double refills = std::max(1, frame / kRefillFrames);
  state.counters["enemies"] = double(game::EnemyRegistry::Of(battle.world())->live().size());
  state.counters["bulletsAtLeast"] = bulletsOut / refills;
  state.counters["pickupsAtLeast"] = pickupsOut / refills;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_NearestEnemyOf200(benchmark::State& state) {
  Battle battle;
  battle.PlaceEnemies(200, 5, 60);
  battle.Step();
  const glm::vec3 turret = game::GameManager::instance->playerScript->transform().position();
  // The turret and the bullets find the registry once, at their creation; the search is what they run.
  const game::EnemyRegistry& registry = *game::EnemyRegistry::Of(battle.world());
  for (auto _ : state) {
    engine::GameObject* nearest = registry.Nearest(turret, 30);
    benchmark::DoNotOptimize(nearest);
  }
  state.counters["enemies"] = double(registry.live().size());
}
BENCHMARK(BM_NearestEnemyOf200)->Unit(benchmark::kNanosecond);

}  // namespace
