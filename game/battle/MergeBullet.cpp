/*
 * Flies from leg to leg. InitBullet resets the flight state, PlanLeg picks an end point, and
 * OnFrame moves the bullet along the curve and plans again when it arrives. Once a plan finds no
 * enemy, the rest of the flight is one straight line. A hit and the end of that line both go
 * through ReturnOnce, which keeps a flight from giving the object back twice.
 */
#include "game/battle/MergeBullet.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider3D.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/IEnemy.h"
#include "game/shared/Reach.h"

namespace game {

glm::vec3 MergeBullet::CalculateBezierCurve(glm::vec3 start, glm::vec3 control, glm::vec3 end, float t) {
  const float u = 1 - t;
  return u * u * start + 2 * u * t * control + t * t * end;
}

void MergeBullet::OnCreate() { registry_ = EnemyRegistry::Of(world()); }

void MergeBullet::InitBullet() {
  returned = false;
  t = 0;
  startPoint = transform().position();
  // Must come before PlanLeg, which clears the flag when there is no enemy and does not set it
  // again.
  useCurve = true;
  PlanLeg();
  startTime = time().gameTime + random().Range(minStartDelay, maxStartDelay);
}

void MergeBullet::FindClosestTarget() {
  const glm::vec3 from = transform().position();
  enemy = registry_ ? registry_->Nearest(from) : EnemyRegistry::Nearest(world(), from);
}

void MergeBullet::SetRandomControlPoint() {
  controlPoint = (startPoint + endPoint) / 2.f + random().OnUnitSphere() * curveStrength;
}

void MergeBullet::PlanLeg() {
  FindClosestTarget();
  if (engine::GameObject* aimed = enemy.get()) {
    endPoint = aimed->transform().position();
    SetRandomControlPoint();
  } else {
    useCurve = false;
    endPoint = transform().position() + kStraightReach * transform().forward();
  }
}

void MergeBullet::OnFrame() {
  if (time().gameTime < startTime) return;
  const float delta = time().delta;
  if (useCurve) {
    // A leg of no length is over before it starts; dividing by it would fill the position with NaN.
    const float length = glm::length(startPoint - endPoint);
    // The step is a share of the straight length: at speed 5 over 10 units, a 0.02 s frame adds
    // 0.01 to t.
    t = length > 0 ? std::clamp(t + delta * speed / length, 0.f, 1.f) : 1.f;
    transform().SetPosition(CalculateBezierCurve(startPoint, controlPoint, endPoint, t));
    if (t >= 1) {
      transform().SetPosition(endPoint);
      startPoint = endPoint;
      PlanLeg();
      t = 0;
    }
    return;
  }
  const glm::vec3 position = transform().position();
  const glm::vec3 rest = endPoint - position;
  const float remaining = glm::length(rest);
  const float step = speed * delta;
  if (remaining <= step) {
    transform().SetPosition(endPoint);
    // Nothing was met on the way: the bullet would otherwise stay out there, lost to its pool.
    ReturnOnce();
  } else {
    transform().SetPosition(position + rest / remaining * step);
  }
}

void MergeBullet::OnContactBegin3D(engine::Collider3D& other) {
  if (returned) return;
  IEnemy* hit = other.gameObject().GetComponent<IEnemy>();
  if (!hit) return;
  GameManager* game = Reach(GameManager::instance, "GameManager");
  // Without a turret the hit deals 0, but the bullet is still returned.
  const Player* turret = game ? game->playerScript.get() : nullptr;
  // Read at the moment of the hit, so a change of attack power during the flight counts.
  hit->TakeDamage(turret ? turret->attackPower / kDamageShare : 0);
  ReturnOnce();
}

void MergeBullet::ReturnOnce() {
  if (returned) return;
  returned = true;
  ObjectPool::ReturnToPool(returnName, gameObject());
}

}  // namespace game
