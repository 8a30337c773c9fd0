// The battle on the real battle scene, headless. The frame as the executable runs it (step and present) at the
// busiest: 60 enemies advancing, the turret firing, 30 merge bullets with their tails, 50 gold pickups and a full
// board of 27 (goal: under 150 us); the logic step alone with 60, 200 and 1,000 enemies, to show it grows in
// proportion (goal at 1,000: under 1 ms); and the nearest-enemy search the turret and the bullets run, over 200
// enemies (goal: under 2 us).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "HeavyBattle.h"
#include "engine/core/World.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/save/SaveManager.h"

namespace {

void RunFrames(benchmark::State& state, bench::HeavyBattle& battle, bool present) {
  battle.FillField();
  for (int i = 0; i < 30; ++i) battle.Step();  // past the bars' fill and the first shots
  bench::FrameTimes times;
  double bulletsOut = 0, pickupsOut = 0;
  int64_t refills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // What was on the field just before each refill: the fewest of the whole run.
    bulletsOut += double(battle.BulletsOut());
    pickupsOut += double(battle.PickupsOut());
    ++refills;
    battle.KeepBusy();
    state.ResumeTiming();
    const auto start = bench::FrameTimes::Clock::now();
    if (present)
      battle.scene().StepAndPresent();
    else
      battle.Step();
    times.Add(bench::FrameTimes::Clock::now() - start);
  }
  times.Report(state, "us");
  state.counters["enemies"] = double(game::EnemyRegistry::Of(battle.world())->live().size());
  state.counters["bulletsOut"] = bulletsOut / double(std::max<int64_t>(1, refills));
  state.counters["pickupsOut"] = pickupsOut / double(std::max<int64_t>(1, refills));
}

void BM_BattleFrame(benchmark::State& state) {
  bench::HeavyBattle battle("battle");
  RunFrames(state, battle, true);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleLogic(benchmark::State& state) {
  bench::HeavyBattle battle("battle-logic", int(state.range(0)), 0);
  RunFrames(state, battle, false);
}
BENCHMARK(BM_BattleLogic)->Arg(60)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Frames that save against frames that do not, taken in turn on the busy field with a full board (goal: a save
// adds under 1 ms). The save writes through the storage's background writer, as in the game.
void BM_FrameThatSaves(benchmark::State& state) {
  bench::HeavyBattle battle("battle-save");
  battle.FillField();
  for (int i = 0; i < 30; ++i) battle.Step();
  bench::FrameTimes saving, plain;
  bool save = false;
  for (auto _ : state) {
    battle.KeepBusy();
    save = !save;
    const auto start = bench::FrameTimes::Clock::now();
    if (save) game::SaveManager::instance->SavePlayerData();
    battle.scene().StepAndPresent();
    (save ? saving : plain).Add(bench::FrameTimes::Clock::now() - start);
  }
  state.counters["median_us_saving"] = saving.Percentile(0.5) * 1000;
  state.counters["p95_us_saving"] = saving.Percentile(0.95) * 1000;
  state.counters["median_us_plain"] = plain.Percentile(0.5) * 1000;
  state.counters["p95_us_plain"] = plain.Percentile(0.95) * 1000;
}
BENCHMARK(BM_FrameThatSaves)->Unit(benchmark::kMicrosecond);

// The write alone, on the frame thread: the record of a full board saved through the background writer as the
// game now does (arg 1), or written and flushed to disk in place as before (arg 0).
void BM_SaveWrite(benchmark::State& state) {
  bench::HeavyBattle battle("battle-save-write", 0);
  game::PlayerData data;
  for (int i = 0; i < 27; ++i) data.fieldItems.push_back({game::MergeItemType(i % 6), 1 + i % 3, float(i), float(-i)});
  game::SaveManager& save = *game::SaveManager::instance;
  for (auto _ : state) {
    ++data.gold;
    if (state.range(0))
      save.SaveInBackground(data);
    else
      save.Save(data);
  }
}
BENCHMARK(BM_SaveWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_NearestEnemyOf200(benchmark::State& state) {
  bench::HeavyBattle battle("nearest", 0, 0);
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
