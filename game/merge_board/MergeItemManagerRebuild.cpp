// The board manager's services for other parts of the game: items rebuilt from the save, tutorial items at their
// anchors, and the release of every drag when the boss's skill takes the board away.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/game_flow/GameManager.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/PlayerData.h"
#include "game/shared/SetShown.h"

namespace game {

namespace {

// A copy of an item template lying flat on the merge field at an anchored position.
MergeItem* PlaceCopy(engine::World& world, const engine::GameObject& itemTemplate, engine::RectTransform& field,
                     glm::vec2 anchored, MergeItemType type, int level) {
  engine::GameObject& copy = world.Instantiate(itemTemplate, &field.gameObject());
  copy.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (auto* rect = copy.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchored);
  MergeItem* item = copy.GetComponent<MergeItem>();
  if (!item) {
    engine::log::Error("❌ 아이템 템플릿 '{}' 에 MergeItem 이 없습니다", itemTemplate.name());
    world.Destroy(copy);
    return nullptr;
  }
  item->mergeItemType = type;
  item->level = level;
  return item;
}

}  // namespace

engine::GameObject* MergeItemManager::GetTemplateForType(MergeItemType type) const {
  for (const auto& handle : mergeItems) {
    engine::GameObject* itemTemplate = handle.get();
    if (!itemTemplate) continue;
    if (const MergeItem* item = itemTemplate->GetComponent<MergeItem>(); item && item->mergeItemType == type)
      return itemTemplate;
  }
  engine::log::Warning("❌ GetTemplateForType: {} 종류의 아이템 템플릿이 없습니다", ToString(type));
  return nullptr;
}

MergeItem* MergeItemManager::SpawnItem(const MergeItemSaveData& data) {
  const engine::GameObject* itemTemplate = GetTemplateForType(data.itemType);
  engine::RectTransform* field = mergeField.get();
  if (!itemTemplate || !field) return nullptr;
  MergeItem* item = PlaceCopy(world(), *itemTemplate, *field, {data.posX, data.posY}, data.itemType, data.level);
  if (!item) return nullptr;
  item->CheckMaxLevelUI();
  item->InitAbilityByLevel();
  item->startPos = {data.posX, data.posY};
  mergeItemList.emplace_back(item);
  UIUpdate();
  return item;
}

MergeItem* MergeItemManager::SpawnItemAtIndex(int index, MergeItemType type, int level) {
  if (index < 0 || size_t(index) >= tutorialItemPos.size() || !tutorialItemPos[size_t(index)]) {
    engine::log::Warning("잘못된 튜토리얼 인덱스: {0}", index);
    return nullptr;
  }
  const engine::GameObject* itemTemplate = GetTemplateForType(type);
  if (!itemTemplate) {
    engine::log::Warning("튜토리얼 아이템 {} 의 템플릿을 찾지 못했습니다", ToString(type));
    return nullptr;
  }
  engine::RectTransform* field = mergeField.get();
  if (!field) return nullptr;
  const glm::vec3 local = field->transform().InverseTransformPoint(tutorialItemPos[size_t(index)]->transform().position());
  MergeItem* item = PlaceCopy(world(), *itemTemplate, *field, {local.x, local.y}, type, level);
  if (!item) return nullptr;
  item->InitAbilityByLevel();
  item->CheckMaxLevelUI();
  // Its resting place is recorded by the item itself once it has popped in.
  mergeItemList.emplace_back(item);
  UIUpdate();
  return item;
}

void MergeItemManager::ForceReleaseAllItems() {
  for (const auto& handle : mergeItemList) {
    MergeItem* item = handle.get();
    if (!MergeItem::Live(item) || !item->isDragging) continue;
    item->isDragging = false;
    if (engine::CanvasGroup* group = item->canvasGroup.get()) {
      group->alpha = 1;
      group->blocksRaycasts = true;
    }
    // The press's growth may still be running; it must not undo the snap back to the board's size.
    engine::Tweens::Kill(item->transform());
    item->transform().SetLocalScale(glm::vec3(0.7f));
    if (item->mergeItemType == MergeItemType::Boom) item->StartBoomTargeting(false);
    item->wasOutsideField = false;
    item->FlyBack();
  }
  // What the end of a drop does for the rest of the board: nothing stays dimmed or lit as a merge partner.
  for (const auto& handle : mergeItemList) {
    MergeItem* item = handle.get();
    if (!MergeItem::Live(item)) continue;
    if (auto* group = item->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    SetShown(item->mergeTrueEffect, false);
  }
  if (GameManager* game = GameManager::instance.get()) SetShown(game->plusPanel, false);
  SetShown(itemInfoUI, false);
  // A finger held on the spawn button buys nothing more once the board is taken away.
  isHolding = false;
  StopRoutine(spawnRoutine);
}

}  // namespace game
