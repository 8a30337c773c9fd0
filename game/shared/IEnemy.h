#pragma once

namespace game {

// What the turret and the merge bullets hit.
class IEnemy {
 public:
  virtual ~IEnemy() = default;
  virtual void TakeDamage(float damage) = 0;
  virtual void Initialize() = 0;
};

}  // namespace game
