// How far a player gets in the campaign, on the real battle scene, headless, from a new game until the turret's
// first fall: an idle player who does nothing, and a scripted player who buys whenever the gold allows, merges the
// first equal pair, equips the best attack and HP items in the open slots, uses heals, potions and bombs when they
// help and raises the boss shield from the boss field's shields. Both close the help panels, which hold the battle.
// Reports the stage and round of the first fall and prints the turret's HP and the gold every 30 game seconds, the
// curve data/README.md quotes. Each case plays once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchScene.h"
#include "engine/ui/Button.h"
#include "game/battle/GoldManager.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/EquipSlot.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"

namespace {

using game::MergeItem;
using game::MergeItemType;

constexpr double kFrame = 1.0 / 60;
constexpr int kDecisionFrames = 15;       // the player acts four times a second
constexpr int kSettleFrames = 60;         // an item is touched only once it has landed and rested
constexpr int kSampleFrames = 30 * 60;    // a line of the curve every 30 game seconds
constexpr double kGameSecondsCap = 3600;  // a campaign without a fall still ends
constexpr int kLastStage = 20;

struct Outcome {
  int stage = 0, round = 0;  // where the first fall came; 0 when none came
  double seconds = 0;
  int earlyPurchases = 0;  // purchases in stages 1 to 5, and the game seconds those stages took
  double earlySeconds = 0;
  std::string curve;
};

class CurvePlayer {
 public:
  explicit CurvePlayer(bool scripted) : scripted_(scripted), scene_("curve") {}

  Outcome Play() {
    game::StageManager& stage = *game::StageManager::instance;
    Outcome out;
    for (frame_ = 0; double(frame_) * kFrame < kGameSecondsCap && stage.currentStage <= kLastStage; ++frame_) {
      const int playing = stage.currentRound;
      scene_.Step();
      if (stage.lockedRound != 0) {
        out.stage = stage.currentStage;
        out.round = playing;
        break;
      }
      if (frame_ % kSampleFrames == 0) Sample(stage, out.curve);
      if (frame_ % kDecisionFrames == 0) {
        CloseHelpPanels();
        if (scripted_) Decide();
      }
    }
    Sample(stage, out.curve);
    out.seconds = double(frame_) * kFrame;
    out.earlyPurchases = earlyPurchases_;
    out.earlySeconds = double(earlyFrames_) * kFrame;
    return out;
  }

 private:
  static game::Player& Turret() { return *game::GameManager::instance->playerScript; }

  void Sample(const game::StageManager& stage, std::string& curve) const {
    const game::Player& turret = Turret();
    char line[160];
    std::snprintf(line, sizeof line, "  %5.0f s  stage %2d-%d  HP %5.0f / %5.0f  attack %5.0f  gold %6d  items %2zu\n",
                  double(frame_) * kFrame, stage.currentStage, stage.currentRound, double(turret.currentHp),
                  double(turret.maxHp), double(turret.attackPower), game::GoldManager::instance->currentGold,
                  game::MergeItemManager::instance->mergeItemList.size());
    curve += line;
  }

  // Items on the board that have landed and rested, not equipped.
  std::vector<MergeItem*> Settled(game::MergeItemManager& board) {
    std::vector<MergeItem*> out;
    for (const auto& handle : board.mergeItemList) {
      MergeItem* item = handle.get();
      if (!MergeItem::Live(item) || board.IsItemEquipped(item)) continue;
      auto it = seen_.try_emplace(engine::Handle<MergeItem>(item).hash(), frame_).first;
      if (frame_ - it->second >= kSettleFrames) out.push_back(item);
    }
    return out;
  }

  // Every player reads a help panel and closes it: it holds the battle while it is open.
  static void CloseHelpPanels() {
    game::GameManager& game = *game::GameManager::instance;
    for (const auto* panel : {&game.retryGuidePanel, &game.bossGuidePanel, &game.tipGuidePanel}) {
      engine::GameObject* object = panel->get();
      if (!object || !object->activeInHierarchy()) continue;
      engine::GameObject* okay = object->FindChild("OkayButton");
      if (auto* button = okay ? okay->GetComponent<engine::Button>() : nullptr) button->onClick.Invoke();
    }
  }

  // During the boss's skill: merges the boss field's shields pairwise and raises the shield with the first that
  // works, before the barrage comes.
  static bool UseBossShield() {
    game::GameManager& game = *game::GameManager::instance;
    if (!game.isSkillActive || game.bossShieldActive) return false;
    std::vector<MergeItem*> shields;
    for (const auto& handle : game.spawnedBossItems)
      if (engine::GameObject* object = handle.get())
        if (MergeItem* item = object->GetComponent<MergeItem>(); MergeItem::Live(item)) shields.push_back(item);
    for (MergeItem* shield : shields)
      if (shield->level >= game::MergeItem::kBossShieldMaxLevel) {
        shield->UseOnBattlefield();
        return true;
      }
    for (size_t i = 0; i < shields.size(); ++i)
      for (size_t j = i + 1; j < shields.size(); ++j)
        if (shields[i]->level == shields[j]->level) {
          shields[i]->TryMergeWith(engine::Handle<MergeItem>(shields[j]));
          return true;
        }
    return false;
  }

  void Decide() {
    if (UseBossShield()) return;
    game::MergeItemManager& board = *game::MergeItemManager::instance;
    const bool early = game::StageManager::instance->currentStage <= 5;
    if (early) earlyFrames_ = frame_;
    if (game::GoldManager::instance->currentGold >= board.useGold &&
        int(board.mergeItemList.size()) < board.maxMergeItemCount) {
      board.SpawnMergeItem();
      earlyPurchases_ += early;
    }
    if (Equip(board) || Use(board)) return;
    Merge(board);
  }

  void Merge(game::MergeItemManager& board) {
    const std::vector<MergeItem*> ready = Settled(board);
    for (size_t i = 0; i < ready.size(); ++i)
      for (size_t j = i + 1; j < ready.size(); ++j)
        if (ready[i]->mergeItemType == ready[j]->mergeItemType && ready[i]->level == ready[j]->level &&
            ready[i]->level < ready[i]->maxLevel) {
          ready[i]->TryMergeWith(engine::Handle<MergeItem>(ready[j]));
          return;
        }
  }

  // Puts a better attack or HP item than the one there into an open slot.
  bool Equip(game::MergeItemManager& board) {
    const std::vector<MergeItem*> ready = Settled(board);
    std::vector<game::EquipSlot*> slots = scene_.world().FindObjectsOfType<game::EquipSlot>();
    for (game::EquipSlot* slot : slots) {
      if (!slot->gameObject().activeInHierarchy()) continue;
      const MergeItem* held = slot->equippedItem.get();
      MergeItem* best = nullptr;
      for (MergeItem* item : ready)
        if (game::IsEquipment(item->mergeItemType) && slot->IsAllowedType(item->mergeItemType) &&
            (!best || item->level > best->level))
          best = item;
      if (best && (!held || best->level > held->level)) {
        slot->EquipItem(*best);
        return true;
      }
    }
    return false;
  }

  bool Use(game::MergeItemManager& board) {
    const game::Player& turret = Turret();
    const size_t enemies = game::StageManager::instance->enemys.size();
    for (MergeItem* item : Settled(board)) {
      const MergeItemType kind = item->mergeItemType;
      const bool wanted = (kind == MergeItemType::HpHeal && turret.currentHp < 0.5f * turret.maxHp) ||
                          (kind == MergeItemType::AttackSpeedPotion && enemies >= 4) ||
                          (kind == MergeItemType::Boom && enemies >= 3);
      if (wanted && item->level >= std::min(item->maxLevel, 2)) {
        item->UseOnBattlefield();
        return true;
      }
    }
    return false;
  }

  bool scripted_;
  bench::BenchScene scene_;
  std::unordered_map<size_t, long> seen_;
  long frame_ = 0;
  long earlyFrames_ = 0;
  int earlyPurchases_ = 0;
};

void BM_FirstFall(benchmark::State& state) {
  const bool scripted = state.range(0) != 0;
  Outcome outcome;
  for (auto _ : state) outcome = CurvePlayer(scripted).Play();
  state.counters["fall_stage"] = outcome.stage;
  state.counters["fall_round"] = outcome.round;
  state.counters["game_s"] = outcome.seconds;
  if (scripted) state.counters["early_purchases"] = outcome.earlyPurchases;
  std::fprintf(stderr, "%s player: first fall in %d-%d after %.0f game s; %d purchases in stages 1-5 (%.0f s)\n%s",
               scripted ? "scripted" : "idle", outcome.stage, outcome.round, outcome.seconds, outcome.earlyPurchases,
               outcome.earlySeconds, outcome.curve.c_str());
}

BENCHMARK(BM_FirstFall)->Name("FirstFall")->ArgName("scripted")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
