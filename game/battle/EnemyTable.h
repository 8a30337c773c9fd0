#pragma once
// The authored enemy templates, data/enemies.json: for every enemy kind its stats, the class it carries, and how it
// looks on the battle field (a painted shape, its colour and its height in world units).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "game/shared/EnemyType.h"

namespace game {

// Which component the kind's template carries: a plain Enemy only lunges, a Bat's blow hurts the turret, and the
// boss runs its skill cycle.
enum class EnemyClass { Enemy, Bat, Boss1 };

// The painted shapes; each kind should get its own so kinds read apart at a glance.
enum class EnemyLook { Bat, Slime, Beetle, Ghost, Eye, Demon };

struct EnemyRecord {
  EnemyType enemyType{};
  EnemyClass enemyClass = EnemyClass::Enemy;
  float maxHp = 0;
  float attackPower = 0;
  float attackCoolTime = 0;  // game seconds between the start of a cooldown and the blow
  EnemyLook look = EnemyLook::Bat;
  uint32_t color = 0xffffff;  // 0xRRGGBB, the body's main colour
  float size = 1;             // height on the battle field, world units
};

struct EnemyTable {
  // Indexed by the kind's value.
  std::array<EnemyRecord, kEnemyTypeCount> records{};

  const EnemyRecord& Of(EnemyType type) const { return records[size_t(type)]; }

  // Throws engine::LoadError naming the file, the entry, the key and the reason: a kind missing or given twice, an
  // unknown kind, class, look or key, a colour that is not "#RRGGBB", or a value out of range.
  static EnemyTable Load(const std::filesystem::path& file);

  static std::string_view LookName(EnemyLook look);
};

}  // namespace game
