/*
 * Keeps a list of the live IEnemy components and finds the one nearest to a point. Install fills
 * the list from the scene once; after that the OnLiveChanged and OnObjectDestroyed callbacks keep
 * it current. Both searches pass their candidates through Best, so the list and the fallback scene
 * walk follow one distance rule.
 */
#include "game/battle/EnemyRegistry.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "game/shared/IEnemy.h"

namespace game {

namespace {

// Squared distances compare the same way and spare a square root per enemy.
struct Best {
  engine::GameObject* object = nullptr;
  float distanceSquared = std::numeric_limits<float>::infinity();

  void Offer(engine::GameObject& candidate, glm::vec3 from, float rangeSquared) {
    if (candidate.isDestroying()) return;
    // Enemies are made at the scene's root, where the local position is the world one and costs no call.
    const engine::Transform& at = candidate.transform();
    const glm::vec3 d = (candidate.parent() ? at.position() : at.localPosition()) - from;
    const float squared = glm::dot(d, d);
    // The range is inclusive and the comparison with the best is strict. With range 5 the limit is
    // 25: an enemy at offset (3, 0, 4) scores 25 and is taken, and a second one at 25 does not
    // replace it.
    if (squared < distanceSquared && squared <= rangeSquared) {
      distanceSquared = squared;
      object = &candidate;
    }
  }
};

// Squaring alone would turn a range of -3 into 9; -1 lies below every squared distance, so a
// negative range finds nothing. An infinite range stays infinite.
float RangeSquared(float range) { return range < 0 ? -1.f : range * range; }

}  // namespace

EnemyRegistry& EnemyRegistry::Install(engine::World& world) {
  // A second call returns the registry already there, so no enemy is listed twice.
  if (EnemyRegistry* registry = Of(world)) return *registry;
  EnemyRegistry& registry = world.AddSystem<EnemyRegistry>();
  // Enemies already live (none in a scene being built) are picked up, so the registry never misses one.
  world.ForEachObject([&](engine::GameObject& object) {
    for (auto& component : object.components())
      if (component->isActiveAndEnabled()) registry.OnLiveChanged(*component, true);
  });
  return registry;
}

EnemyRegistry* EnemyRegistry::Of(const engine::World& world) { return world.GetSystem<EnemyRegistry>(); }

engine::GameObject* EnemyRegistry::Nearest(const engine::World& world, glm::vec3 from, float range) {
  if (const EnemyRegistry* registry = Of(world)) return registry->Nearest(from, range);
  Best best;
  const float rangeSquared = RangeSquared(range);
  world.ForEachObject([&](engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components())
      if (component->isActiveAndEnabled() && dynamic_cast<IEnemy*>(component.get())) {
        best.Offer(object, from, rangeSquared);
        // One enemy component is enough to offer the object; more would offer the same position
        // again.
        break;
      }
  });
  return best.object;
}

engine::GameObject* EnemyRegistry::Nearest(glm::vec3 from, float range) const {
  Best best;
  const float rangeSquared = RangeSquared(range);
  for (const Entry& entry : live_) best.Offer(*entry.object, from, rangeSquared);
  return best.object;
}

void EnemyRegistry::OnLiveChanged(engine::Component& component, bool live) {
  auto* enemy = dynamic_cast<IEnemy*>(&component);
  if (!enemy) return;
  // Removing first keeps at most one entry per component even if it is reported live twice; one
  // that goes live again moves to the end.
  Forget(component);
  if (live) live_.push_back({&component, enemy, &component.gameObject()});
}

void EnemyRegistry::OnObjectDestroyed(engine::Object& object) {
  // Entries are bare pointers, so a destroyed component must leave the list before the next search
  // reads its object.
  if (auto* component = dynamic_cast<engine::Component*>(&object)) Forget(*component);
}

void EnemyRegistry::Forget(const engine::Component& component) {
  auto it = std::find_if(live_.begin(), live_.end(), [&](const Entry& e) { return e.component == &component; });
  // Erasing in place keeps the others in order, which decides between enemies at equal distance.
  if (it != live_.end()) live_.erase(it);
}

}  // namespace game
