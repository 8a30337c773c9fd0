// The board's restore from the save, one frame after start: the saved field items at their places and the saved
// slots equipped again, which gives the turret back its equipment bonuses.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/merge_board/EquipSlot.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/shared/Reach.h"

namespace game {

namespace {

// A record the board could not hold as it stands: of no kind, or of a level the kind never reaches.
bool Plausible(MergeItemType type, int level, const std::string& what) {
  if (!IsValidMergeItemType(int(type))) {
    engine::log::Warning("⚠️ [LOAD] {}: 알 수 없는 아이템 종류 {} 라 건너뜁니다", what, int(type));
    return false;
  }
  const int cap = MergeItem::LevelCapOf(type);
  if (level < 1 || level > cap) {
    engine::log::Warning("⚠️ [LOAD] {}: {} Lv.{} 은 1..{} 밖이라 건너뜁니다", what, ToString(type), level, cap);
    return false;
  }
  return true;
}

}  // namespace

void SaveManager::OnFirstFrame() { StartRoutine(Co_LoadAllNextFrame(false)); }

void SaveManager::LoadAllOnceAtStart() { StartRoutine(Co_LoadAllNextFrame(true)); }

EquipSlot* SaveManager::FindSlotByPath(const std::vector<EquipSlot*>& slots, const std::string& path) {
  for (EquipSlot* slot : slots)
    if (GetTransformPath(slot->gameObject()) == path) return slot;
  return nullptr;
}

engine::Routine SaveManager::Co_LoadAllNextFrame(bool clearBoard) {
  co_await engine::NextFrame{};
  RestoreBoard(clearBoard);
}

void SaveManager::RestoreBoard(bool clearBoard) {
  std::error_code ec;
  if (!std::filesystem::exists(filePath_, ec)) {
    // A first run: the board holds what the tutorial put there, and it stays listed.
    engine::log::Info("[LOAD] 저장 파일이 없어 보드를 그대로 둡니다");
    return;
  }
  const PlayerData data = Load();
  MergeItemManager* board = Reach(MergeItemManager::instance, "MergeItemManager");
  if (!board) return;

  const std::vector<EquipSlot*> slots = world().FindObjectsOfType<EquipSlot>(true);
  for (EquipSlot* slot : slots)
    if (slot->equippedItem) slot->UnequipItem();
  // Whatever lies on the board now would double up with the saved items: a rebuild starts from an empty board.
  if (clearBoard)
    for (const auto& handle : board->mergeItemList)
      if (MergeItem* item = handle.get()) world().Destroy(item->gameObject());
  board->mergeItemList.clear();

  for (size_t i = 0; i < data.fieldItems.size(); ++i) {
    const MergeItemSaveData& record = data.fieldItems[i];
    if (Plausible(record.itemType, record.level, "fieldItems[" + std::to_string(i) + "]")) board->SpawnItem(record);
  }
  board->UIUpdate();

  int slotCount = 0;
  engine::RectTransform* field = board->mergeField.get();
  for (const EquipSlotSaveData& record : data.equippedSlots) {
    EquipSlot* slot = FindSlotByPath(slots, record.slotPath);
    if (!slot) {
      engine::log::Warning("[LOAD] 슬롯 경로 매칭 실패: {}", record.slotPath);
      continue;
    }
    if (!Plausible(record.itemType, record.level, record.slotPath)) continue;
    if (!slot->IsAllowedType(record.itemType)) {
      engine::log::Warning("⚠️ [LOAD] {} 은 {} 을 받지 않아 건너뜁니다", record.slotPath, ToString(record.itemType));
      continue;
    }
    const engine::GameObject* itemTemplate = board->GetTemplateForType(record.itemType);
    if (!itemTemplate || !field) {
      engine::log::Warning("[LOAD] {} 종류의 템플릿이 없어 슬롯 {} 을 건너뜁니다", ToString(record.itemType),
                           record.slotPath);
      continue;
    }
    engine::GameObject& copy = world().Instantiate(*itemTemplate, &field->gameObject());
    MergeItem* item = copy.GetComponent<MergeItem>();
    if (!item) {
      world().Destroy(copy);
      continue;
    }
    item->mergeItemType = record.itemType;
    item->level = record.level;
    item->InitAbilityByLevel();
    item->CheckMaxLevelUI();
    item->startPos = {0, 0};
    const engine::Handle<MergeItem> handle(item);
    slot->EquipItem(*item);
    ++slotCount;
    // Refused by a slot already holding an equal item at its cap: it goes to the board rather than be lost.
    if (handle && slot->equippedItem != handle && MergeItem::Live(item) &&
        std::find(board->mergeItemList.begin(), board->mergeItemList.end(), handle) == board->mergeItemList.end()) {
      board->mergeItemList.push_back(handle);
      board->UIUpdate();
    }
  }
  engine::log::Info("✅ 로드 완료: 슬롯 {0}개 / 필드 {1}개", slotCount, data.fieldItems.size());
}

}  // namespace game
