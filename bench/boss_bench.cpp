// The battle frame while the boss is in its skill, on the real battle scene, headless: step and present with 60
// enemies advancing, the turret firing, the boss charging with its countdown over its head and the boss merge
// field up with its shield items, against the same frame without the boss. Goal: within 10% of it. Each frame is
// timed on its own; the counters give the median and the 95th percentile in microseconds.
//
// The headless present draws nothing, so a second pair times the frame a player sees: the same step and present,
// then the scene's draw list built and drawn by the software renderer at 540 x 960, as render_bench's
// BM_DrawRealBattle draws it (there the step is not timed; here it is). Set MD_BOSS_BENCH_PNG to a path to see the
// last warm-up frame of each (the name gets -boss or -noboss).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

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
  // A boss well out on the field, in its skill with the boss field resting. The skill keeps its authored length,
  // so the countdown over the boss reads what a player reads (10 down to 1, a new text each second).
  void PlaceBossInSkill() {
    boss_ = dynamic_cast<game::Boss1*>(Make(EnemyType::Boss1, {0, 1.5f, 20}));
    homes_.push_back({boss_, boss_->transform().position()});
    IntoSkill();
  }
  // Whether the next frame is one of the boss's skill with the field at rest: past the flip, and not the frame that
  // ends the skill.
  bool MidSkill() const {
    const game::Boss1* boss = boss_.get();
    return !boss || (boss->skillRunning() && boss->skillActiveTimer() > 2 * bench::BenchScene::kFrame &&
                     boss->skillActiveTimer() <= boss->skillDuration - kPastFlipSeconds);
  }
  // Steps (untimed) through the skill's end, the barrage, the field's way back, the cool-down and the next skill's
  // flip, to the next frame mid-skill.
  void IntoSkill() {
    for (int i = 0; i < 60 * 60 && !MidSkill(); ++i) Step();
  }
  // Every 120 frames, timed or not, the enemies go back where they started, so they keep walking rather than
  // standing at the turret.
  void Step() {
    if (++steps_ % 120 == 0)
      for (auto& [enemy, home] : homes_)
        if (game::Enemy* e = enemy.get()) e->transform().SetPosition(home);
    scene_.Step();
  }
  // One frame as the game runs it: step, then present.
  double TimedFrame() {
    const auto start = Clock::now();
    Step();
    scene_.Present();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  // The same frame, then drawn as a window with the software renderer draws it.
  double TimedDrawnFrame(engine::OffscreenRenderer& screen) {
    const auto start = Clock::now();
    Step();
    scene_.Present();
    engine::RenderSystem& render = engine::RenderSystem::Of(scene_.world());
    screen.Draw(render.BuildFrame(scene_.world()), render.clearColor.WithAlpha(1));
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }

 private:
  game::Enemy* Make(EnemyType type, glm::vec3 at) {
    game::Enemy* enemy = game::StageManager::instance->factory->CreateEnemy(type, at, glm::quat(1, 0, 0, 0));
    enemy->maxHp = enemy->currentHp = 1e9f;
    return enemy;
  }

  // The flip takes 0.35 s of real time (hidden after 0.1 s, turned in over 0.25 s); half a second is past it.
  static constexpr float kPastFlipSeconds = 0.5f;

  bench::BenchScene scene_;
  std::vector<std::pair<engine::Handle<game::Enemy>, glm::vec3>> homes_;
  engine::Handle<game::Boss1> boss_;
  long steps_ = 0;
};

// Between timed frames: the boss taken to its next skill when this one is about to end, untimed.
void BetweenFrames(benchmark::State& state, Field& field) {
  if (field.MidSkill()) return;
  state.PauseTiming();
  field.IntoSkill();
  state.ResumeTiming();
}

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
  for (int i = 0; i < 30; ++i) {
    field.TimedFrame();
    field.IntoSkill();
  }
  std::vector<double> frames;
  for (auto _ : state) {
    BetweenFrames(state, field);
    frames.push_back(field.TimedFrame());
  }
  const game::GameManager& game = *game::GameManager::instance;
  state.counters["bossFieldUp"] = game.bossMergeField && game.bossMergeField->activeSelf() ? 1 : 0;
  Report(state, frames);
}

// The pair above with every frame drawn at 540 x 960; median and p95 of step + present + draw.
void RunDrawn(benchmark::State& state, bool boss) {
  engine::OffscreenRenderer screen(540, 960);
  if (!screen.ok()) {
    state.SkipWithError(screen.error().c_str());
    return;
  }
  Field field;
  field.PlaceEnemies(60);
  if (boss) field.PlaceBossInSkill();
  for (int i = 0; i < 30; ++i) {  // the sprite and text caches warm as in a game
    field.TimedDrawnFrame(screen);
    field.IntoSkill();
  }
  if (const char* png = std::getenv("MD_BOSS_BENCH_PNG")) {
    std::string error;
    if (!screen.SavePng(std::string(png) + (boss ? "-boss.png" : "-noboss.png"), &error))
      state.SkipWithError(error.c_str());
  }
  std::vector<double> frames;
  for (auto _ : state) {
    BetweenFrames(state, field);
    frames.push_back(field.TimedDrawnFrame(screen));
  }
  const game::GameManager& game = *game::GameManager::instance;
  state.counters["bossFieldUp"] = game.bossMergeField && game.bossMergeField->activeSelf() ? 1 : 0;
  Report(state, frames);
}

void BM_BattleFrameWithoutBoss(benchmark::State& state) { Run(state, false); }
void BM_BattleFrameBossInSkill(benchmark::State& state) { Run(state, true); }
void BM_DrawnBattleFrameWithoutBoss(benchmark::State& state) { RunDrawn(state, false); }
void BM_DrawnBattleFrameBossInSkill(benchmark::State& state) { RunDrawn(state, true); }
BENCHMARK(BM_BattleFrameWithoutBoss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameBossInSkill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnBattleFrameWithoutBoss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnBattleFrameBossInSkill)->Unit(benchmark::kMicrosecond);

}  // namespace
