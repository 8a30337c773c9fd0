#pragma once
// The enemy kind whose blow hurts the turret: the plain lunge, then the damage at once.
#include "game/battle/Enemy.h"

namespace game {

class Bat : public Enemy {
 public:
  void Attack() override;

  void OnCreate() override { Enemy::OnCreate(); }
  void OnFirstFrame() override { Enemy::OnFirstFrame(); }
  void OnFrame() override { Enemy::OnFrame(); }
};

}  // namespace game
