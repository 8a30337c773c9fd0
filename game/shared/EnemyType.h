#pragma once
#include <string_view>

namespace game {

// The key of the enemy template table and of wave files, stored as its integer value.
enum class EnemyType : int {
  MediumRange = 0,
  SmallDistance = 1,
  MediumDistance = 2,
  Boss1 = 3,
  SmallRange = 4,
  VerySmallRange = 5
};

inline constexpr int kEnemyTypeCount = 6;

constexpr bool IsValidEnemyType(int value) { return value >= 0 && value < kEnemyTypeCount; }

constexpr std::string_view ToString(EnemyType type) {
  switch (type) {
    case EnemyType::MediumRange: return "MediumRange";
    case EnemyType::SmallDistance: return "SmallDistance";
    case EnemyType::MediumDistance: return "MediumDistance";
    case EnemyType::Boss1: return "Boss1";
    case EnemyType::SmallRange: return "SmallRange";
    case EnemyType::VerySmallRange: return "VerySmallRange";
  }
  return "?";
}

}  // namespace game
