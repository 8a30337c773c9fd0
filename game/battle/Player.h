#pragma once
// The player's turret: the four stats the whole game reads and writes.
#include "engine/core/Component.h"

namespace game {

class Player : public engine::Component {
 public:
  float attackPower = 0;
  float attackCooldown = 0;  // shots per second
  float currentHp = 0;
  float maxHp = 0;

  void StatUIUpdate();

  void OnCreate() override;
};

}  // namespace game
