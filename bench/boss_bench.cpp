// The battle frame while the boss is in its skill, on the real battle scene, headless: step and present with 60
// enemies advancing, the turret firing, the boss charging with its countdown over its head and the boss merge
// field up with its shield items, against the same frame without the boss. Goal: within 10% of it. Each frame is
// timed on its own; the counters give the median and the 95th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/World.h"
#include "game/battle/Boss1.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "BenchScene.h"

namespace {

using game::EnemyType;
using Clock = std::chrono::steady_clock;

class Field {
 public:
  Field() : scene_("boss") {
    game::StageManager::instance->SetEnabled(false);
    // A fall would swap the field back and drop the run's point.
    game::Player& turret = *game::GameManager::instance->playerScript;
    turret.maxHp = turret.currentHp = 1e30f;
    scene_.Step();
  }

  void PlaceEnemies(int count) {
    for (int i = 0; i < count; ++i) {
      const glm::vec3 at{-4 + 8 * float(i % 9) / 8, 1.5f, 12 + 48 * float(i) / float(count)};
      game::Enemy* enemy = Make(EnemyType(i % 6 == 3 ? 0 : i % 6), at);
      homes_.push_back({enemy, at});
    }
  }
  // A boss well out on the field whose skill, once fired, never ends while the bench runs.
  game::Boss1& PlaceBossInSkill() {
    auto* boss = dynamic_cast<game::Boss1*>(Make(EnemyType::Boss1, {0, 1.5f, 20}));
    boss->skillDuration = 1e9f;
    homes_.push_back({boss, boss->transform().position()});
    for (int i = 0; i < 6 * 60 && !boss->skillRunning(); ++i) scene_.Step();
    for (int i = 0; i < 30; ++i) scene_.Step();  // past the flip: the boss field rests
    return *boss;
  }
  void SendBack() {
    for (auto& [enemy, home] : homes_)
      if (game::Enemy* e = enemy.get()) e->transform().SetPosition(home);
  }
  // One frame as the game runs it: step, then present.
  double TimedFrame() {
    const auto start = Clock::now();
    scene_.Step();
    scene_.Present();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }

 private:
  game::Enemy* Make(EnemyType type, glm::vec3 at) {
    game::Enemy* enemy = game::StageManager::instance->factory->CreateEnemy(type, at, glm::quat(1, 0, 0, 0));
    enemy->maxHp = enemy->currentHp = 1e9f;
    return enemy;
  }

  bench::BenchScene scene_;
  std::vector<std::pair<engine::Handle<game::Enemy>, glm::vec3>> homes_;
};

void Report(benchmark::State& state, std::vector<double>& frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["p95_us"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
}

void Run(benchmark::State& state, bool boss) {
  Field field;
  field.PlaceEnemies(60);
  if (boss) field.PlaceBossInSkill();
  for (int i = 0; i < 30; ++i) field.TimedFrame();
  std::vector<double> frames;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 120 == 0) field.SendBack();  // the enemies keep walking rather than standing at the turret
    frames.push_back(field.TimedFrame());
  }
  const game::GameManager& game = *game::GameManager::instance;
  state.counters["bossFieldUp"] = game.bossMergeField && game.bossMergeField->activeSelf() ? 1 : 0;
  Report(state, frames);
}

void BM_BattleFrameWithoutBoss(benchmark::State& state) { Run(state, false); }
void BM_BattleFrameBossInSkill(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_BattleFrameWithoutBoss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameBossInSkill)->Unit(benchmark::kMicrosecond);

}  // namespace
