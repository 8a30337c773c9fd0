/*
 * Keeps a list of bodies and two contact trackers in step with live changes, and answers shape
 * queries from them. Components reach the trackers and the list only through OnLiveChanged,
 * whether the change has just happened or the first frame's pick-up reports it. The queries walk
 * the trackers' live colliders and compute each shape on the spot, so they see a move made since
 * the last step.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsSystem::BeforeFrame(World& world) {
  if (!pickedUp_) PickUpLive(world);
  const float dt = world.time.delta;
  // A body's advance runs no game code, so the list cannot change under it.
  for (Rigidbody* body : bodies_) body->Advance(dt, gravity);
  contacts2D_.Step();
  contacts3D_.Step();
}

void PhysicsSystem::PickUpLive(World& world) {
  pickedUp_ = true;
  // The walk only gathers handles, and the trackers are told after it ends. A handle whose
  // component is gone by its turn gives null and is skipped.
  std::vector<Handle<Component>> live;
  world.ForEachObject([&](GameObject& o) {
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) live.emplace_back(*c);
  });
  for (auto& h : live)
    if (Component* c = h.get()) OnLiveChanged(*c, true);
}

void PhysicsSystem::OnLiveChanged(Component& component, bool live) {
  contacts2D_.TrackHandler(component, live);
  contacts3D_.TrackHandler(component, live);
  // A component that either tracker claims goes no further; only the rest are tried as bodies.
  if (contacts2D_.Track(component, live) || contacts3D_.Track(component, live)) return;
  auto* body = dynamic_cast<Rigidbody*>(&component);
  if (!body) return;
  // A body reported live before the first frame turns up again in the pick-up, so it is added only
  // when absent. Otherwise it would advance twice a frame.
  auto at = std::find(bodies_.begin(), bodies_.end(), body);
  if (live && at == bodies_.end()) bodies_.push_back(body);
  if (!live && at != bodies_.end()) bodies_.erase(at);
}

void PhysicsSystem::OnObjectDestroyed(Object& object) {
  contacts2D_.Forget(object);
  contacts3D_.Forget(object);
  // The list holds raw pointers, so a destroyed body must leave it before the next frame advances
  // them.
  if (auto* body = dynamic_cast<Rigidbody*>(&object)) std::erase(bodies_, body);
}

bool PhysicsSystem::Overlaps(const BoxCollider2D& a, const BoxCollider2D& b) {
  return a.WorldQuad().Overlaps(b.WorldQuad());
}

bool PhysicsSystem::Overlaps(const Collider3D& a, const Collider3D& b) {
  return a.WorldVolume().Overlaps(b.WorldVolume());
}

std::vector<BoxCollider2D*> PhysicsSystem::OverlapPoint(glm::vec2 worldPoint) const {
  std::vector<BoxCollider2D*> found;
  contacts2D_.ForEachLive([&](BoxCollider2D& c) {
    if (c.WorldQuad().Contains(worldPoint)) found.push_back(&c);
  });
  return found;
}

std::vector<BoxCollider2D*> PhysicsSystem::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees) const {
  return OverlapQuad(Quad2D::FromRect(center, size, angleDegrees));
}

std::vector<BoxCollider2D*> PhysicsSystem::OverlapQuad(const Quad2D& area) const {
  std::vector<BoxCollider2D*> found;
  contacts2D_.ForEachLive([&](BoxCollider2D& c) {
    if (c.WorldQuad().Overlaps(area)) found.push_back(&c);
  });
  return found;
}

std::optional<PhysicsSystem::RayHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                           float maxDistance) const {
  std::optional<RayHit> nearest;
  contacts3D_.ForEachLive([&](Collider3D& c) {
    const std::optional<float> at = c.WorldVolume().RayEntry(origin, direction);
    // A hit exactly at the limit counts, and on a tie the collider visited first stays. With
    // entries 5, 3 and 3 and a limit of 4, the first 3 wins.
    if (at && *at <= maxDistance && (!nearest || *at < nearest->distance)) nearest = RayHit{&c, *at};
  });
  return nearest;
}

std::vector<BoxCollider2D*> PhysicsSystem::Overlapping(const BoxCollider2D& collider) const {
  std::vector<BoxCollider2D*> found = OverlapQuad(collider.WorldQuad());
  // Compares objects, not colliders, so this collider and any other on the same object drop out.
  std::erase_if(found, [&](BoxCollider2D* c) { return &c->gameObject() == &collider.gameObject(); });
  return found;
}

}  // namespace engine
