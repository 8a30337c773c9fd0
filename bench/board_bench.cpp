// The merge board on the real battle scene, headless: one frame of the board with a full board while an item is
// dragged across it (goal: under 50 us), and one purchase on a crowded board: the draw, the free-spot search
// through all 40 tries and the placement of the new item (goal: under 20 us). Drawing is not part of either.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using game::MergeItem;
using game::MergeItemManager;

constexpr double kFrame = 1.0 / 60;

// The battle scene with no waves, its board filled by purchases.
class Board {
 public:
  explicit Board(int items) : scene_("board") {
    game::StageManager::instance->SetEnabled(false);
    Step();
    Step();
    for (int i = 0; i < items; ++i) Buy();
    for (int i = 0; i < 60; ++i) Step();  // all landed and resting
  }

  engine::World& world() { return scene_.world(); }
  MergeItemManager& manager() { return *MergeItemManager::instance; }
  void Step() { scene_.Step(); }
  // At a price that stays put, so every purchase is paid.
  void Buy() {
    game::GoldManager::instance->currentGold = 1000000;
    manager().useGold = 0;
    manager().SpawnMergeItem();
  }

 private:
  bench::BenchScene scene_;
};

// The board's per-frame step and the dragged item's move: the hint over every other item, the plus icon, the
// bounds test.
void BM_BoardFrameDuringDrag(benchmark::State& state) {
  Board board(27);
  MergeItemManager& manager = board.manager();
  MergeItem& dragged = *manager.mergeItemList.front();
  engine::PointerEventData begin;
  dragged.OnDragBegin(begin);
  engine::PointerEventData move;
  float direction = 1;
  for (auto _ : state) {
    move.delta = {3 * direction, 1 * direction};
    direction = -direction;
    manager.OnFrame();
    dragged.OnDragMove(move);
    benchmark::ClobberMemory();
  }
  state.counters["items"] = double(manager.mergeItemList.size());
}
BENCHMARK(BM_BoardFrameDuringDrag)->Unit(benchmark::kMicrosecond);

// The whole game frame around it, for scale: pointer events, contacts, tweens and every other component.
void BM_WorldFrameDuringDrag(benchmark::State& state) {
  Board board(27);
  MergeItem& dragged = *board.manager().mergeItemList.front();
  engine::PointerEventData begin;
  dragged.OnDragBegin(begin);
  engine::PointerEventData move;
  float direction = 1;
  for (auto _ : state) {
    move.delta = {3 * direction, 1 * direction};
    direction = -direction;
    dragged.OnDragMove(move);
    board.Step();
  }
}
BENCHMARK(BM_WorldFrameDuringDrag)->Unit(benchmark::kMicrosecond);

// The draw and the free-spot search alone, on a board of 26 where most tries overlap.
void BM_PurchaseDrawAndSearch(benchmark::State& state) {
  Board board(26);
  MergeItemManager& manager = board.manager();
  for (auto _ : state) {
    auto [itemTemplate, level] = manager.GetRandomItemAndLevelByProbability();
    benchmark::DoNotOptimize(level);
    benchmark::DoNotOptimize(manager.GetSpawnPositionNoOverlap(itemTemplate));
  }
}
BENCHMARK(BM_PurchaseDrawAndSearch)->Unit(benchmark::kMicrosecond);

// A whole purchase onto a board of 26: the price, the sound, the draw, the search, the copy of the template with
// its creation steps, the fly-in tweens and the count. The new item is taken away again between iterations.
void BM_Purchase(benchmark::State& state) {
  Board board(26);
  MergeItemManager& manager = board.manager();
  for (auto _ : state) {
    board.Buy();
    state.PauseTiming();
    board.world().Destroy(manager.mergeItemList.back()->gameObject());
    board.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMicrosecond);

}  // namespace
