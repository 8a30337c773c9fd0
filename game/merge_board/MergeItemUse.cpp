// Items used by dropping them on the battle field: the bomb's marks and strike, the attack-speed potion, the heal
// and the boss shield.
#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/battle/Enemy.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/Reach.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

// Accepts null and rejects an enemy that is dead or whose component or game object is being
// destroyed, so callers can pass a handle's result straight in.
bool LiveEnemy(const Enemy* enemy) {
  return enemy && !enemy->isDestroying() && !enemy->gameObject().isDestroying() && !enemy->dead();
}

// The live enemies of the stage not yet in `taken`, nearest to `from` first.
std::vector<Enemy*> NearestEnemies(glm::vec3 from, const std::vector<engine::Handle<Enemy>>& taken) {
  // The distance is kept beside each enemy, so it is worked out once and not again in every
  // comparison of the sort.
  std::vector<std::pair<float, Enemy*>> found;
  if (const StageManager* stage = StageManager::instance.get())
    for (const auto& handle : stage->enemys) {
      Enemy* enemy = handle.get();
      if (!LiveEnemy(enemy) || std::find(taken.begin(), taken.end(), handle) != taken.end()) continue;
      found.emplace_back(glm::distance(from, enemy->transform().position()), enemy);
    }
  // Only distances are compared, and the stable sort keeps the stage's own order on a tie:
  // distances 3, 1, 3 come out as 1, the first 3, the second 3.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Enemy*> out;
  out.reserve(found.size());
  for (const auto& entry : found) out.push_back(entry.second);
  return out;
}

// The list is emptied even when some of its enemies are gone; only the living ones have their
// indicator switched off.
void HideMarks(std::vector<engine::Handle<Enemy>>& marked) {
  for (const auto& handle : marked)
    if (Enemy* enemy = handle.get(); LiveEnemy(enemy)) enemy->AiminIndicatorActive(false);
  marked.clear();
}

void PlayAt(glm::vec3 at, const char* sound, engine::Random& random) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(at, sound, random.Range(1.f, 1.2f), 1);
}

}  // namespace

// ---- Marks while a bomb is held ----

void MergeItem::StartBoomTargeting(bool bl) {
  // The earlier run is stopped first, so a call with false in the middle of marking cannot be
  // followed by more marks from that run.
  StopRoutine(boomTargetRoutine);
  boomTargetRoutine = StartRoutine(Cor_BoomTargetingDynamic(bl));
}

engine::Routine MergeItem::Cor_BoomTargetingDynamic(bool bl) {
  if (!bl) {
    HideMarks(targetedEnemies);
    boomTargetRoutine = {};
    co_return;
  }
  targetedEnemies.clear();
  const std::vector<Enemy*> nearest = NearestEnemies(transform().position(), {});
  // Handles replace the raw pointers because the loop below waits between marks, and an enemy may
  // be destroyed during a wait.
  std::vector<engine::Handle<Enemy>> candidates(nearest.begin(), nearest.end());
  // The limit is on the index, not on the marks made: if kBoomTargets were 3 and the second enemy
  // died before its turn, two marks would appear and the fourth enemy would not step in. The
  // strike fills such gaps later.
  for (size_t i = 0; i < candidates.size() && i < size_t(kBoomTargets); ++i) {
    Enemy* enemy = candidates[i].get();
    if (!LiveEnemy(enemy)) continue;
    enemy->AiminIndicatorActive(true);
    targetedEnemies.push_back(candidates[i]);
    co_await engine::WaitSeconds{kMarkSeconds};
  }
  boomTargetRoutine = {};
}

// ---- The use ----

float MergeItem::HPHealPercent() const {
  const GameManager* game = GameManager::instance.get();
  const Player* turret = game ? game->playerScript.get() : nullptr;
  if (!turret) return 0;
  // Ability is read as a percentage, but the result is an amount of hit points: ability 20 with a
  // maxHp of 60 gives 12.
  return turret->maxHp * (ability * 0.01f);
}

void MergeItem::UseOnBattlefield() {
  // This check comes before the item leaves the board's list, so a refused shield is still counted
  // and saved.
  if (mergeItemType == MergeItemType::BossShield && level < kBossShieldUseLevel) {
    // Too weak to hold off the boss: it goes back to the board rather than lie off it.
    FlyBack();
    return;
  }
  // A used item is no longer on the board: never counted, saved, arranged or merged while it goes off.
  MergeItemManager* board = Reach(MergeItemManager::instance, "MergeItemManager");
  if (board) {
    std::erase(board->mergeItemList, engine::Handle<MergeItem>(this));
    board->UIUpdate();
  }
  GameManager* game = Reach(GameManager::instance, "GameManager");
  const glm::vec3 at = transform().position();
  const glm::quat still(1, 0, 0, 0);
  switch (mergeItemType) {
    case MergeItemType::Boom: {
      // The bomb is only hidden, not destroyed: the strike still reads its position, ability and
      // target list from it.
      if (auto* picture = GetComponent<engine::Image>()) picture->SetEnabled(false);
      if (auto* sprite = spriteRenderer.get()) sprite->SetEnabled(false);
      if (auto* contact = GetComponent<engine::BoxCollider2D>()) contact->SetEnabled(false);
      // Its badges go with its picture: what is left is only where it went off.
      for (size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i).SetActive(false);
      if (GuideManager* guide = GuideManager::instance.get(); guide && guide->currentGuideCount == 4)
        guide->ShowTempMessage("Items with a yellow border can be dragged onto the screen to use!", 1);
      // The strike gets the item as a handle, so the board can run the routine and the routine can
      // notice when the item is gone.
      const engine::Handle<MergeItem> self(this);
      if (board)
        board->StartRoutine(HandleBoomAndDestroy(self));
      else
        StartRoutine(HandleBoomAndDestroy(self));
      ObjectPool::SpawnFromPool("BoomEffect", at, still);
      PlayAt(at, "스킬", random());
      PlayAt(at, "폭탄", random());
      // Returns instead of breaking, because the Destroy after the switch would remove the bomb
      // before its strike; HandleBoomAndDestroy removes it afterwards.
      return;
    }
    case MergeItemType::AttackSpeedPotion:
      if (game) game->ApplyStatUpgrades(MergeItemType::AttackSpeedPotion, kPotionAttackRate, ability);
      ObjectPool::SpawnFromPool("MergeEffect", at, still);
      break;
    case MergeItemType::HpHeal:
      if (game) {
        game->ActivateForSeconds(game->healVolume.get(), kHealOverlaySeconds);
        game->StatUpgrade(MergeItemType::HpHeal, HPHealPercent());
      }
      ObjectPool::SpawnFromPool("MergeEffect", at, still);
      break;
    case MergeItemType::BossShield:
      ObjectPool::SpawnFromPool("MergeEffect", at, still);
      if (game) {
        SetShown(game->bossShield, true);
        game->bossShieldActive = true;
      }
      break;
    case MergeItemType::AttakPower:
    case MergeItemType::HP: return;
  }
  // Reached by the potion, the heal and the shield, which have done their work by now and need
  // nothing more from the item.
  world().Destroy(gameObject());
}

// ---- The bomb's strike ----

engine::Routine MergeItem::HandleBoomAndDestroy(engine::Handle<MergeItem> self) {
  // The whole strike is awaited before the item is destroyed, and the handle is looked up again
  // since the item may have gone in the meantime.
  co_await StartBoom(self, true);
  if (MergeItem* item = self.get()) item->world().Destroy(item->gameObject());
}

engine::Routine MergeItem::StartBoom(engine::Handle<MergeItem> self, bool bl) {
  MergeItem* item = self.get();
  if (!item) co_return;
  MergeItemManager* host = MergeItemManager::instance.get();
  if (host) host->StopRoutine(item->boomRoutine);
  if (GameManager* game = GameManager::instance.get()) {
    if (engine::ParticleSystem* burst = game->skillPaticle.get()) burst->Play();
    SetShown(game->plusPanel, false);
  }
  co_await engine::WaitSeconds{kBoomDelaySeconds};
  // A pointer taken before a wait may be stale after it, so the item is looked up again.
  item = self.get();
  if (!item) co_return;
  engine::Routine strike = Cor_BoomDynamic(self, bl);
  // The old host pointer is only compared here, not followed: if the manager went away or was
  // replaced during the delay, the strike runs inside this routine instead.
  if (host && MergeItemManager::instance.get() == host) {
    const engine::RoutineHandle running = host->StartRoutine(std::move(strike));
    // Stored before the wait so that another StartBoom on this bomb can stop the strike while it
    // runs.
    item->boomRoutine = running;
    co_await running;
  } else {
    co_await std::move(strike);
  }
}

engine::Routine MergeItem::Cor_BoomDynamic(engine::Handle<MergeItem> self, bool bl) {
  if (!bl || !self) co_return;
  if (GameManager* game = GameManager::instance.get()) SetShown(game->plusPanel, false);
  co_await engine::WaitSeconds{kBoomAimSeconds};

  // The bomb lies where it was dropped; its targets are whoever is nearest it now and for the next half second.
  float elapsed = 0;
  // Each pass looks the item up afresh, and the time limit is tested at the end, so targets are
  // refreshed at least once. At 60 frames per second a pass adds about 0.017 s, so a limit of 0.5
  // s takes about 30 passes.
  while (true) {
    MergeItem* item = self.get();
    if (!item) co_return;
    elapsed += item->time().delta;
    auto& targets = item->targetedEnemies;
    // Dead targets go first to free their places. With three places and one target dead, two stay
    // and the nearest unmarked enemy takes the third. A living target keeps its place even if
    // another enemy comes nearer.
    std::erase_if(targets, [](const engine::Handle<Enemy>& e) { return !LiveEnemy(e.get()); });
    if (targets.size() < size_t(kBoomTargets))
      for (Enemy* enemy : NearestEnemies(item->transform().position(), targets)) {
        if (targets.size() >= size_t(kBoomTargets)) break;
        enemy->AiminIndicatorActive(true);
        targets.emplace_back(enemy);
      }
    co_await engine::NextFrame{};
    if (elapsed >= kBoomRetargetSeconds) break;
  }

  MergeItem* item = self.get();
  if (!item) co_return;
  // Targets and damage are copied because the item may vanish during the waits between hits; the
  // remaining hits then still land.
  const std::vector<engine::Handle<Enemy>> targets = item->targetedEnemies;
  const float damage = item->ability;
  for (const auto& handle : targets) {
    if (Enemy* enemy = handle.get(); LiveEnemy(enemy)) {
      enemy->Boom();
      enemy->TakeDamage(damage);
    }
    // The wait follows every target, including one that died before its hit, so the rhythm of the
    // strike does not change.
    co_await engine::WaitSeconds{kBoomStrikeSeconds};
  }
  if (MergeItem* bomb = self.get()) {
    HideMarks(bomb->targetedEnemies);
    bomb->boomRoutine = {};
  }
}

}  // namespace game
