#pragma once
// Moves rigid bodies and reports trigger contacts, once per frame before the first-frame and per-frame steps: bodies
// advance first, then contacts are found where everything now stands. 2D colliders meet only 2D colliders and 3D
// only 3D. See ContactTracker for exactly when begin and end are delivered.
//
// Colliders and bodies are followed through their live changes, so a system added after some are already live
// picks those up at its first step.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Contacts3D.h"

namespace engine {

class Collider3D;
class Rigidbody;

class PhysicsSystem : public System {
 public:
  glm::vec3 gravity{0, -9.81f, 0};

  void BeforeFrame(World& world) override;
  void OnLiveChanged(Component& component, bool live) override;
  void OnObjectDestroyed(Object& object) override;

  // Shapes as they stand now, whether or not the colliders are enabled.
  static bool Overlaps(const BoxCollider2D& a, const BoxCollider2D& b);
  static bool Overlaps(const Collider3D& a, const Collider3D& b);
  // Live 2D colliders where they stand now, in the order they first came alive.
  std::vector<BoxCollider2D*> OverlapPoint(glm::vec2 worldPoint) const;
  std::vector<BoxCollider2D*> OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees = 0) const;
  std::vector<BoxCollider2D*> OverlapQuad(const Quad2D& area) const;
  // The nearest live 3D collider a ray (unit direction) enters within `maxDistance`, and the distance; colliders
  // of objects on their way out are skipped.
  struct RayHit {
    Collider3D* collider;
    float distance;
  };
  std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;
  // The live colliders of other objects that overlap this one now (it need not be live itself).
  std::vector<BoxCollider2D*> Overlapping(const BoxCollider2D& collider) const;
  // Whether a begin has been delivered for the pair and its end not yet.
  bool Touching(const BoxCollider2D& a, const BoxCollider2D& b) const { return contacts2D_.Touching(a, b); }
  bool Touching(const Collider3D& a, const Collider3D& b) const { return contacts3D_.Touching(a, b); }

 private:
  void PickUpLive(World& world);

  ContactTracker<Contacts2D> contacts2D_;
  ContactTracker<Contacts3D> contacts3D_;
  std::vector<Rigidbody*> bodies_;
  bool pickedUp_ = false;
};

}  // namespace engine
