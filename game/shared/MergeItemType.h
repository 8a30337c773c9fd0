#pragma once
#include <string_view>

namespace game {

// Stored as its integer value in the save file; 0 and 1 are equipment, 2 to 5 are used by dropping them.
enum class MergeItemType : int { AttakPower = 0, HP = 1, Boom = 2, AttackSpeedPotion = 3, HpHeal = 4, BossShield = 5 };

inline constexpr int kMergeItemTypeCount = 6;

constexpr bool IsEquipment(MergeItemType type) {
  return type == MergeItemType::AttakPower || type == MergeItemType::HP;
}

constexpr bool IsValidMergeItemType(int value) { return value >= 0 && value < kMergeItemTypeCount; }

// Log lines print kinds by their value names.
constexpr std::string_view ToString(MergeItemType type) {
  switch (type) {
    case MergeItemType::AttakPower: return "AttakPower";
    case MergeItemType::HP: return "HP";
    case MergeItemType::Boom: return "Boom";
    case MergeItemType::AttackSpeedPotion: return "AttackSpeedPotion";
    case MergeItemType::HpHeal: return "HpHeal";
    case MergeItemType::BossShield: return "BossShield";
  }
  return "?";
}

}  // namespace game
