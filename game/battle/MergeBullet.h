#pragma once
// One homing projectile of the merge attack, taken from its pool at the merged item. It waits a short random
// delay, flies a curved leg to where the nearest enemy stood when it took aim, aims again at each arrival, and on
// touching an enemy deals a sixth of the turret's attack power and goes back to its pool.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactHandler3D.h"

namespace game {

class EnemyRegistry;

class MergeBullet : public engine::Component, public engine::ContactHandler3D {
 public:
  static constexpr float kDamageShare = 6;  // a hit deals attack power / 6
  static constexpr float kStraightReach = 100;

  float speed = 5;          // units per game second along the straight line from a leg's start to its end
  float curveStrength = 2;  // how far the control point lies from the middle of that line
  float minStartDelay = 0;
  float maxStartDelay = 0.5f;
  std::string returnName;  // the pool the bullet was taken from

  // Plans a new flight from where the pool put it; runs at every enable.
  void InitBullet();
  static glm::vec3 CalculateBezierCurve(glm::vec3 start, glm::vec3 control, glm::vec3 end, float t);

  engine::GameObject* aimedEnemy() const { return enemy.get(); }
  bool curving() const { return useCurve; }
  glm::vec3 legEnd() const { return endPoint; }

  void OnCreate() override;
  void OnEnabled() override { InitBullet(); }
  void OnFrame() override;
  void OnContactBegin3D(engine::Collider3D& other) override;

 private:
  void FindClosestTarget();
  void SetRandomControlPoint();
  // Aims at the nearest enemy from here, or flies straight ahead when there is none.
  void PlanLeg();
  void ReturnOnce();

  EnemyRegistry* registry_ = nullptr;  // the world's, found at creation: it lives as long as the world
  engine::Handle<engine::GameObject> enemy;
  glm::vec3 startPoint{0};
  glm::vec3 controlPoint{0};
  glm::vec3 endPoint{0};
  float t = 0;
  double startTime = 0;
  bool useCurve = true;
  bool returned = false;  // given back this flight; a second contact in the same step must not give it back again
};

}  // namespace game
