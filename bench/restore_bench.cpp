// The board's restore from the save on the real battle scene, headless: a full board (the authored capacity) and
// all six slots equipped, read from the file and rebuilt, template copies included (goal: under 2 ms). Reported as
// the median and 95th percentile of single restores; the frame that runs the restore is timed whole for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "engine/core/World.h"
#include "game/battle/Enemy.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/EquipSlot.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"

namespace {

using K = game::MergeItemType;
using Clock = std::chrono::steady_clock;

// A late stage, so every slot is open, and a save that fills the board and every slot.
class FullBoard {
 public:
  FullBoard() : scene_("restore") {
    game::SaveManager& save = *game::SaveManager::instance;
    game::PlayerData data;
    data.currentStage = 15;
    save.Save(data);  // the stage manager reads the stage at its first frame
    scene_.Step();
    scene_.Step();
    // Only the restore runs from here: no waves, so nothing on the field changes the save under the bench.
    auto& stage = *game::StageManager::instance;
    stage.StopAllRoutines();
    stage.SetEnabled(false);
    for (const auto& enemy : stage.enemys)
      if (enemy) scene_.world().Destroy(enemy->gameObject());
    stage.enemys.clear();
    stage.spawnedEnemies.clear();

    auto& board = *game::MergeItemManager::instance;
    const K kinds[] = {K::AttakPower, K::HP, K::Boom, K::AttackSpeedPotion, K::HpHeal, K::BossShield};
    const auto spots = game::MergeItemManager::ArrangementTargets(size_t(board.maxMergeItemCount),
                                                                  board.sortField->size());
    for (size_t i = 0; i < spots.size(); ++i)
      data.fieldItems.push_back({kinds[i % 6], int(i % 3) + 1, spots[i].x, spots[i].y});
    for (int n = 1; n <= 6; ++n)
      data.equippedSlots.push_back({"Canvas/Board/SlotBar/SkillSlot" + std::to_string(n),
                                    n % 2 ? K::AttakPower : K::HP, (n + 1) / 2});
    save.Save(data);
    slots_ = int(data.equippedSlots.size());
    fieldItems_ = int(data.fieldItems.size());
    Restore();
    scene_.Step();
  }

  void Restore() { game::SaveManager::instance->RestoreBoard(true); }
  void Step() { scene_.Step(); }
  int slots() const { return slots_; }
  int fieldItems() const { return fieldItems_; }

 private:
  bench::BenchScene scene_;
  int slots_ = 0;
  int fieldItems_ = 0;
};

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p95_us"] = micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
}

// One restore: the file read and parsed, the slots emptied, the old board taken off, 27 items and 6 slot items
// copied from their templates and placed, the bonuses added back. The frame after each (untimed) clears the
// taken-off items away, so every restore meets the same board.
void BM_RestoreFullBoard(benchmark::State& state) {
  FullBoard board;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    board.Restore();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    board.Step();
  }
  Percentiles(state, micros);
  state.counters["fieldItems"] = board.fieldItems();
  state.counters["slots"] = board.slots();
  int listed = int(game::MergeItemManager::instance->mergeItemList.size());
  state.counters["listed"] = listed;
}
BENCHMARK(BM_RestoreFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame that runs the restore, as at start: every component's step, the restored items' creation, the
// destruction of the old ones, and the headless present.
void BM_FrameOfTheRestore(benchmark::State& state) {
  FullBoard board;
  std::vector<double> micros;
  for (auto _ : state) {
    // Started between frames, the routine's one-frame wait ends at the next frame, which runs the restore.
    game::SaveManager::instance->LoadAllOnceAtStart();
    const auto start = Clock::now();
    board.Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    board.Step();  // the old board's items go
  }
  Percentiles(state, micros);
}
BENCHMARK(BM_FrameOfTheRestore)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
