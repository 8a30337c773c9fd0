#pragma once
// The battle frame a player really sees at its busiest, on the real battle scene, headless: 60 enemies advancing
// (or as many as asked), the turret firing, 30 merge bullets in flight with their particle tails, 50 gold pickups
// and a full board of 27 items. The stage flow is off, so the bench alone decides what is on the field.
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/core/World.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/EnemyType.h"

namespace bench {

class HeavyBattle {
 public:
  // Often enough that the field stays full: bullets that hit and pickups whose time is up are replaced.
  static constexpr int kRefillFrames = 15;

  explicit HeavyBattle(const std::string& name, int enemies = 60, int boardItems = 27) : scene_(name) {
    game::StageManager::instance->SetEnabled(false);
    Step();
    Step();
    for (int i = 0; i < boardItems; ++i) Buy();
    if (enemies > 0) PlaceEnemies(enemies, 12, 60);
  }

  engine::World& world() { return scene_.world(); }
  BenchScene& scene() { return scene_; }
  void Step() { scene_.Step(); }

  // Bullets, pickups and the enemies' walk kept going; call every frame, it acts every kRefillFrames.
  void KeepBusy() {
    if (++frame_ % kRefillFrames != 0) return;
    SendEnemiesBack();
    TopUp(kBullets, 30, {0, 1.5f, -30});
    TopUp({"Gold"}, 50, {0, 2, 20});
  }
  void FillField() {
    SendEnemiesBack();
    TopUp(kBullets, 30, {0, 1.5f, -30});
    TopUp({"Gold"}, 50, {0, 2, 20});
  }
  size_t BulletsOut() const { return Out(kBullets); }
  size_t PickupsOut() const { return Out({"Gold"}); }

  // Tough enemies spread over the lane, so they walk for the whole run instead of dying.
  void PlaceEnemies(int count, float nearest, float farthest) {
    for (int i = 0; i < count; ++i) {
      const float x = -4 + 8 * float(i % 9) / 8;
      const float z = nearest + (farthest - nearest) * float(i) / float(count);
      const auto type = game::EnemyType(i % 6 == 3 ? 0 : i % 6);
      game::Enemy* enemy =
          game::StageManager::instance->factory->CreateEnemy(type, {x, 1.5f, z}, glm::quat(1, 0, 0, 0));
      enemy->maxHp = enemy->currentHp = 1e9f;
      enemy->goldReward = 3;
      homes_.push_back({enemy, {x, 1.5f, z}});
    }
  }

 private:
  inline static const std::vector<std::string> kBullets{"MergeBullet1", "MergeBullet2", "MergeBullet3"};

  // At a price that stays put, so every purchase is paid.
  static void Buy() {
    game::GoldManager::instance->currentGold = 1000000;
    game::MergeItemManager::instance->useGold = 0;
    game::MergeItemManager::instance->SpawnMergeItem();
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
    for (const std::string& name : pools) {
      game::ObjectPool& all = *game::ObjectPool::instance;
      const game::Pool& pool = all.poolList.at(all.poolDictionary.at(name));
      out += pool.parentObject->childCount() - pool.poolLength();
    }
    return out;
  }

  BenchScene scene_;
  std::vector<std::pair<engine::Handle<game::Enemy>, glm::vec3>> homes_;
  long frame_ = 0;
};

// Wall time of each frame of a run, for the median and the 95th percentile a mean would hide.
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void Add(Clock::duration d) { ms_.push_back(std::chrono::duration<double, std::milli>(d).count()); }
  double Percentile(double p) {
    if (ms_.empty()) return 0;
    std::sort(ms_.begin(), ms_.end());
    return ms_[std::min(ms_.size() - 1, size_t(p * double(ms_.size() - 1) + 0.5))];
  }
  void Report(benchmark::State& state, const char* unit = "ms") {
    const double scale = std::string(unit) == "us" ? 1000 : 1;
    state.counters[std::string("median_") + unit] = Percentile(0.5) * scale;
    state.counters[std::string("p95_") + unit] = Percentile(0.95) * scale;
  }

 private:
  std::vector<double> ms_;
};

}  // namespace bench
