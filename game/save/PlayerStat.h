#pragma once
#include "engine/core/Component.h"

namespace game {

// Kept for scene bindings; the turret's stats live in the turret.
class PlayerStat : public engine::Component {
 public:
  float attackPower = 0;
  float attackCooldown = 0;
  float maxHp = 0;
};

}  // namespace game
