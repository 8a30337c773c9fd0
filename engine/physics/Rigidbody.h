#pragma once
// A body the physics system moves each frame in game time: gravity, linear and angular velocity, drag. There is no
// collision response; bodies pass through everything (death sprites just fly and fall).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  float mass = 1;
  bool useGravity = true;
  float gravityScale = 1;
  // Moved only by code: the system neither applies gravity to it nor integrates its velocity.
  bool isKinematic = false;
  // Fraction-per-second decay of the velocities, frame-rate independent.
  float drag = 0;
  float angularDrag = 0.05f;

  glm::vec3 velocity{0, 0, 0};
  // World axes, radians per second.
  glm::vec3 angularVelocity{0, 0, 0};

  // Instant changes of momentum: velocity += impulse / mass. The body turns as a unit-radius one would, so an
  // angular impulse changes the angular velocity by impulse / mass.
  void AddForce(glm::vec3 impulse);
  void AddTorque(glm::vec3 impulse);
  void ResetMotion();

  // A body brought back (a pooled sprite shown again) starts still; push it after it is shown.
  void OnEnabled() override { ResetMotion(); }

 private:
  friend class PhysicsSystem;
  void Advance(float dt, glm::vec3 gravity);
};

}  // namespace engine
