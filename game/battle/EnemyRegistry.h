#pragma once
// The enemies that can be aimed at: every component implementing IEnemy while it is live (enabled on an active
// object), in the order they went live. The turret and the merge bullets search it instead of walking the whole
// scene each frame; an enemy hidden on an inactive object is never in it, so it can never become a target.
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {
class Component;
class GameObject;
class Object;
class World;
}  // namespace engine

namespace game {

class IEnemy;

class EnemyRegistry final : public engine::System {
 public:
  struct Entry {
    engine::Component* component;
    IEnemy* enemy;
    engine::GameObject* object;  // the component's, kept here so a search touches one object per enemy
  };

  // Adds the registry to the world once. Only between frames (scene builds): systems are walked during a frame.
  static EnemyRegistry& Install(engine::World& world);
  static EnemyRegistry* Of(const engine::World& world);

  // The object of the nearest live enemy at most `range` from `from`, skipping those being destroyed; a candidate
  // must be strictly nearer than the best so far, so on equal distances the one that went live first stays.
  // Without a registry in the world the scene is walked (active objects only), with the same rule.
  static engine::GameObject* Nearest(const engine::World& world, glm::vec3 from,
                                     float range = std::numeric_limits<float>::infinity());
  engine::GameObject* Nearest(glm::vec3 from, float range = std::numeric_limits<float>::infinity()) const;

  const std::vector<Entry>& live() const { return live_; }

  void OnLiveChanged(engine::Component& component, bool live) override;
  void OnObjectDestroyed(engine::Object& object) override;

 private:
  void Forget(const engine::Component& component);

  std::vector<Entry> live_;
};

}  // namespace game
