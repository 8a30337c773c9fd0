// The field swap of the boss's skill: the merge field turns away like a card and the boss merge field with its
// shield copies turns in, and back. Both run in real time, so they look the same at every game speed.
#include "game/game_flow/GameManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

constexpr float kFlipSeconds = 0.25f;
constexpr float kFlipHideAfter = 0.1f;
constexpr float kFlipAway = 106;    // degrees about x: the side turning out
constexpr float kFlipFrom = -74;    // the side turning in starts here
// Four copies merge into exactly one shield of level 4, the least that holds off the laser; at level 1 they could
// only reach level 3, and the boss merge field would offer nothing the player can use.
constexpr int kBossShieldCopyLevel = 2;

engine::Tween FlipTo(engine::GameObject& object, float degrees) {
  return engine::Tweens::LocalRotate(object.transform(), {degrees, 0, 0}, kFlipSeconds)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true);
}

}  // namespace

void GameManager::MergeFieldChange() {
  if (fieldRoutine) StopRoutine(fieldRoutine);
  KillFieldTweens();
  bossFieldUp_ = true;
  fieldRoutine = StartRoutine(ChangeFieldRoutine());
}

void GameManager::MergeFieldReChange() {
  if (!isSkillActive) return;
  if (fieldRoutine) StopRoutine(fieldRoutine);
  KillFieldTweens();
  bossFieldUp_ = false;
  fieldRoutine = StartRoutine(ReChangeFieldRoutine());
}

void GameManager::HideBossShield() {
  SetShown(bossShield, false);
  bossShieldActive = false;
}

void GameManager::KillFieldTweens() {
  if (engine::Image* field = mergeField.get()) {
    engine::Tweens::Kill(field->gameObject());
    engine::Tweens::Kill(*field);
  }
  for (const auto* object : {&mergeFieldGo, &bossMergeField})
    if (engine::GameObject* o = object->get()) engine::Tweens::Kill(*o);
}

engine::Routine GameManager::ChangeFieldRoutine() {
  engine::GameObject* field = mergeField ? &mergeField->gameObject() : nullptr;
  for (engine::GameObject* side : {field, mergeFieldGo.get()})
    if (side) FlipTo(*side, kFlipAway);
  SetShown(reloadFalseUI, true);
  // A hold on the spawn button ends with its press events: nothing more is bought until the swap back.
  if (MergeItemManager* board = MergeItemManager::instance.get()) board->OnSpawnButtonCancel();
  if (engine::PressEvents* press = reloadBtnPressEvents.get()) press->SetEnabled(false);
  co_await engine::WaitRealSeconds{kFlipHideAfter};
  for (engine::GameObject* side : {mergeField ? &mergeField->gameObject() : nullptr, mergeFieldGo.get()})
    if (side) side->SetActive(false);
  engine::GameObject* boss = bossMergeField.get();
  if (boss) {
    boss->SetActive(true);
    boss->transform().SetLocalEulerAngles({kFlipFrom, 0, 0});
    FlipTo(*boss, 0);
  }
  // Copies a stopped swap back never reached would otherwise stay under the new ones.
  for (const auto& item : spawnedBossItems)
    if (engine::GameObject* copy = item.get()) world().Destroy(*copy);
  spawnedBossItems.clear();
  // The board's own shield template, so the copies look and behave as its items do.
  const engine::GameObject* shieldTemplate = nullptr;
  if (MergeItemManager* board = MergeItemManager::instance.get())
    shieldTemplate = board->GetTemplateForType(MergeItemType::BossShield);
  if (!shieldTemplate) shieldTemplate = bossShieldItemTemplate.get();
  for (const auto& marker : bossShieldItemPos) {
    const engine::GameObject* at = marker.get();
    if (!shieldTemplate || !at || !boss) continue;
    engine::GameObject& copy =
        world().Instantiate(*shieldTemplate, at->transform().position(), at->transform().rotation(), boss);
    // Set before its first frame, which takes the picture and the label from the level.
    if (MergeItem* item = copy.GetComponent<MergeItem>()) item->level = kBossShieldCopyLevel;
    spawnedBossItems.push_back(copy.handle());
  }
  // A tutorial message may be up: its blocker would keep the player's hands off the shields.
  if (GuideManager* guide = GuideManager::instance.get()) SetShown(guide->touchprohibitionPanel, false);
}

engine::Routine GameManager::ReChangeFieldRoutine() {
  KillFieldTweens();
  if (engine::GameObject* boss = bossMergeField.get()) FlipTo(*boss, kFlipAway);
  SetShown(reloadFalseUI, false);
  if (engine::PressEvents* press = reloadBtnPressEvents.get()) press->SetEnabled(true);
  co_await engine::WaitRealSeconds{kFlipHideAfter};
  SetShown(bossMergeField, false);
  engine::GameObject* field = mergeField ? &mergeField->gameObject() : nullptr;
  for (engine::GameObject* side : {field, mergeFieldGo.get()}) {
    if (!side) continue;
    side->transform().SetLocalEulerAngles({kFlipFrom, 0, 0});
    side->SetActive(true);
    FlipTo(*side, 0);
  }
  MergeItemManager* board = MergeItemManager::instance.get();
  // A copy in the player's hand goes with the rest: its drag ends here, so nothing stays dimmed or lit.
  const bool copyInHand = std::any_of(spawnedBossItems.begin(), spawnedBossItems.end(), [](const auto& copy) {
    const MergeItem* item = copy ? copy->template GetComponent<MergeItem>() : nullptr;
    return item && item->isDragging;
  });
  if (copyInHand && board) board->ForceReleaseAllItems();
  for (const auto& item : spawnedBossItems)
    if (engine::GameObject* copy = item.get()) world().Destroy(*copy);
  spawnedBossItems.clear();
  if (!board) co_return;
  for (const auto& handle : board->mergeItemList)
    if (MergeItem* item = handle.get()) item->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace game
