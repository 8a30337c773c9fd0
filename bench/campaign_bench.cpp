// A scripted campaign on the real battle scene, headless, at the fixed 1/60 s step: a player who buys whenever the
// gold allows, merges the first equal pair it sees and presses the retry button as soon as it shows, from a new game
// until the stage after the last one asked for begins. Reports game seconds simulated per wall second (goal: at
// least 500) and the process's peak resident memory (goal: under 80 MB). The argument is the number of stages; each
// case plays once (a few hundred game seconds take well under a second), so CI's brief run stays brief.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kDecisionFrames = 15;      // the player acts four times a second
constexpr int kSettleFrames = 60;        // an item is merged only once it has landed and rested
constexpr double kGameSecondsCap = 3600;  // a campaign that stalls still ends

class Campaign {
 public:
  Campaign() : scene_("campaign") {}

  // Plays until stage `stages` + 1 begins; returns the game seconds it took.
  double Play(int stages) {
    game::StageManager& stage = *game::StageManager::instance;
    for (frame_ = 0; stage.currentStage <= stages && double(frame_) * kFrame < kGameSecondsCap; ++frame_) {
      scene_.Step();
      if (frame_ % kDecisionFrames == 0) Decide(stage);
    }
    return double(frame_) * kFrame;
  }

  int retries() const { return retries_; }
  int merges() const { return merges_; }

 private:
  void Decide(game::StageManager& stage) {
    if (stage.retryButtonPanel && stage.retryButtonPanel->activeSelf()) {
      stage.RetryStage();
      ++retries_;
    }
    game::MergeItemManager& board = *game::MergeItemManager::instance;
    if (game::GoldManager::instance->currentGold >= board.useGold) board.SpawnMergeItem();
    MergeFirstPair(board);
  }

  void MergeFirstPair(game::MergeItemManager& board) {
    std::vector<game::MergeItem*> ready;
    for (const auto& handle : board.mergeItemList) {
      game::MergeItem* item = handle.get();
      if (!game::MergeItem::Live(item) || item->level >= item->maxLevel) continue;
      auto it = seen_.try_emplace(engine::Handle<game::MergeItem>(item).hash(), frame_).first;
      if (frame_ - it->second >= kSettleFrames) ready.push_back(item);
    }
    for (size_t i = 0; i < ready.size(); ++i)
      for (size_t j = i + 1; j < ready.size(); ++j)
        if (ready[i]->mergeItemType == ready[j]->mergeItemType && ready[i]->level == ready[j]->level) {
          ready[i]->TryMergeWith(engine::Handle<game::MergeItem>(ready[j]));
          ++merges_;
          return;
        }
  }

  bench::BenchScene scene_;
  std::unordered_map<size_t, long> seen_;  // when each item was first seen on the board
  long frame_ = 0;
  int retries_ = 0;
  int merges_ = 0;
};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_Campaign(benchmark::State& state) {
  const int stages = int(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  int retries = 0, merges = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto campaign = std::make_unique<Campaign>();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    gameSeconds += campaign->Play(stages);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    retries += campaign->retries();
    merges += campaign->merges();
    state.PauseTiming();
    campaign.reset();
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  state.counters["game_s"] = gameSeconds / runs;
  state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["retries"] = retries / runs;
  state.counters["merges"] = merges / runs;
}

BENCHMARK(BM_Campaign)->Name("Campaign")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
