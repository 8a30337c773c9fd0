#pragma once
// The save file's records. Field order is the order of the keys in the file.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/shared/MergeItemType.h"

namespace game {

struct MergeItemSaveData {
  MergeItemType itemType{};
  int level = 0;
  float posX = 0;  // anchored position in the merge field, origin at its centre
  float posY = 0;
  bool operator==(const MergeItemSaveData&) const = default;
};

struct EquipSlotSaveData {
  std::string slotPath;
  MergeItemType itemType{};
  int level = 0;
  bool operator==(const EquipSlotSaveData&) const = default;
};

struct PlayerData {
  // The least turret figures a save may hold; below them the turret would never hurt, shoot or stand.
  static constexpr float kLeastAttackPower = 0.001f;
  static constexpr float kLeastAttackCooldown = 0.01f;  // one shot in 100 s
  static constexpr float kLeastMaxHp = 1;

  float attackPower = 10;
  float attackCooldown = 1.5f;  // shots per second
  float maxHp = 60;
  int gold = 50;
  int useGold = 0;
  int currentStage = 1;
  int currentRound = 1;
  std::vector<MergeItemSaveData> fieldItems;
  std::vector<EquipSlotSaveData> equippedSlots;

  bool operator==(const PlayerData&) const = default;

  nlohmann::ordered_json ToJson() const;
  // A key that is absent keeps its new-game default; a value of the wrong type throws engine::LoadError naming
  // the key; values out of range are brought into range with a warning naming the key (the turret's figures
  // keep their new-game defaults).
  static PlayerData FromJson(const nlohmann::json& document);
};

}  // namespace game
