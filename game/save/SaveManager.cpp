/*
 * Keeps the player's progress in one file, whose path OnCreate settles before anything else can
 * use it. Load turns the file into a record; when that fails it has the file moved aside and hands
 * back a new game's record. If the move fails too, a flag makes Save refuse to write, which
 * protects the unread file. SavePlayerData gathers gold, stage, board items and equipped slots
 * from their managers and hands the record to the background save.
 */
#include "game/save/SaveManager.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Json.h"
#include "engine/storage/StorageSystem.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/EquipSlot.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"

namespace game {

namespace fs = std::filesystem;

void SaveManager::OnCreate() {
  instance = this;
  if (auto* storage = world().GetSystem<engine::StorageSystem>()) {
    filePath_ = storage->paths().persistentDir / kFileName;
  } else {
    engine::log::Error("❌ [SAVE] 저장 폴더를 알 수 없습니다: 현재 폴더에 저장합니다");
    filePath_ = fs::path(kFileName);
  }
  std::error_code ec;
  // The error_code form reports a failed check as false instead of throwing during creation.
  hasSaveFile_ = fs::exists(filePath_, ec);
}

PlayerData SaveManager::Load() {
  std::error_code ec;
  if (!fs::exists(filePath_, ec)) {
    engine::log::Warning("⚠️ 저장된 데이터가 없습니다. 새 데이터 생성");
    return PlayerData{};
  }
  std::string error;
  auto text = engine::AtomicFile::Read(filePath_, &error, kMaxFileBytes);
  if (!text) {
    // The player's progress may still be in there: keep it, and never let a new game's save replace it.
    MoveAside("저장 파일을 읽을 수 없습니다", error);
    return PlayerData{};
  }
  // Parsing and reading share one try, so a fault in either ends in a new game's record and a
  // half-filled one never gets out. Exceptions other than LoadError are handled the same way.
  try {
    PlayerData data = PlayerData::FromJson(engine::Json::Parse(*text, filePath_.string()));
    engine::log::Info("✅ 데이터 불러오기 완료");
    return data;
  } catch (const engine::LoadError& e) {
    MoveAside("저장 파일이 손상되었습니다", e.what());
    return PlayerData{};
  } catch (const std::exception& e) {
    MoveAside("저장 파일이 손상되었습니다", e.what());
    return PlayerData{};
  }
}

void SaveManager::MoveAside(std::string_view problem, const std::string& reason) {
  std::string error;
  // Once the file has been moved its path is free and later saves go ahead; only a failed move
  // leads to the refusal below.
  if (auto aside = engine::CorruptCopy::MoveAside(filePath_, &error)) {
    engine::log::Error("❌ [LOAD] {}: {} ({}); {} 로 옮기고 새 데이터로 시작합니다", problem, filePath_.string(),
                       reason, aside->filename().string());
    return;
  }
  writesRefused_ = true;
  engine::log::Error("❌ [LOAD] {}: {} ({}); 옮기지 못했습니다 ({}): 이 파일을 덮어쓰지 않도록 이번 실행에서는 저장하지 않습니다",
                     problem, filePath_.string(), reason, error);
}

bool SaveManager::Save(const PlayerData& data) {
  if (writesRefused_) {
    engine::log::Error("❌ [SAVE] 데이터 저장 거부: {}: 읽지 못한 저장 파일이 그 자리에 있어 덮어쓰지 않습니다", filePath_.string());
    return false;
  }
  std::string error;
  // The text is complete before the file is touched, so a record that cannot be turned into JSON
  // leaves the previous save as it was.
  auto text = engine::Json::Dump(data.ToJson(), &error);
  if (!text) {
    engine::log::Error("❌ [SAVE] 데이터 저장 실패: {}: {}", filePath_.string(), error);
    return false;
  }
  if (!engine::AtomicFile::Write(filePath_, *text, &error)) {
    engine::log::Error("❌ [SAVE] 데이터 저장 실패: {}", error);
    return false;
  }
  engine::log::Info("✅ 데이터 저장 완료: {}", filePath_.string());
  return true;
}

void SaveManager::Delete() {
  engine::AtomicFile::AwaitWrites(filePath_);  // a save still on its way would bring the file back
  std::error_code ec;
  // With no file there is nothing to delete, which is not treated as an error.
  if (!fs::exists(filePath_, ec)) return;
  if (!fs::remove(filePath_, ec) || ec) {
    engine::log::Error("❌ [SAVE] 저장 데이터를 삭제하지 못했습니다: {}: {}", filePath_.string(), ec.message());
    return;
  }
  engine::log::Info("🗑️ 저장 데이터 삭제 완료");
}

void SaveManager::SavePlayerData() {
  // Begins as a new game's record, so a missing manager leaves its fields at their defaults.
  PlayerData data;
  if (const GoldManager* gold = GoldManager::instance.get()) data.gold = gold->currentGold;
  const MergeItemManager* board = MergeItemManager::instance.get();
  if (board) data.useGold = board->useGold;
  if (const StageManager* stage = StageManager::instance.get()) {
    data.currentStage = stage->currentStage;
    data.currentRound = stage->currentRound;
  }
  // The slots are found once: a scene walk for every item would cost the frame that saves milliseconds.
  const std::vector<EquipSlot*> slots = world().FindObjectsOfType<EquipSlot>(true);
  if (board)
    for (const auto& handle : board->mergeItemList) {
      const MergeItem* item = handle.get();
      // Live is tested first because the slot check dereferences the item. Equipped items are left
      // out here and written with their slots: of five live items on the list with two equipped,
      // three go to fieldItems and two to equippedSlots.
      if (!MergeItem::Live(item) || IsItemInAnySlot(*item, slots)) continue;
      // Never a passing spot: a held or flying item is saved where it will come to rest.
      const glm::vec2 at = item->RestingPosition();
      data.fieldItems.push_back({item->mergeItemType, item->level, at.x, at.y});
    }
  engine::log::Info("[SAVE] 슬롯 탐색: {0}개", slots.size());
  for (const EquipSlot* slot : slots) {
    const MergeItem* item = slot->equippedItem.get();
    if (!item) continue;
    // Pointers mean nothing in the next run, so a slot is recorded by its path. Renaming or moving
    // a slot's object changes that path, and older saves then no longer match it.
    const std::string path = GetTransformPath(slot->gameObject());
    data.equippedSlots.push_back({path, item->mergeItemType, item->level});
    engine::log::Info("[SAVE] {0} ← {1}, Lv.{2}", path, ToString(item->mergeItemType), item->level);
  }
  SaveInBackground(data);
  engine::log::Info("✅ 저장 완료: 슬롯 {0}개 / 필드 {1}개", data.equippedSlots.size(), data.fieldItems.size());
}

// Compares addresses, so two items of the same kind and level are still told apart; an empty slot
// gives null and never matches.
bool SaveManager::IsItemInAnySlot(const MergeItem& item, const std::vector<EquipSlot*>& slots) {
  for (const EquipSlot* slot : slots)
    if (slot->equippedItem.get() == &item) return true;
  return false;
}

// Climbs from the object to the root, putting each parent's name in front: Slot1 inside Panel
// inside Canvas gives "Canvas/Panel/Slot1". Only names go in, so sibling slots need different
// names.
std::string SaveManager::GetTransformPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* parent = object.parent(); parent; parent = parent->parent())
    path = parent->name() + "/" + path;
  return path;
}

}  // namespace game
