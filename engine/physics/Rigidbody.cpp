/*
 * Changes a body's velocities by impulses and integrates them into its transform. Impulses take
 * effect at the next Advance, and a kinematic body ignores both.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody::AddForce(glm::vec3 impulse) {
  if (isKinematic) return;
  // Written as a negated test so that a NaN mass is refused along with zero and negative ones.
  if (!(mass > 0)) {
    log::Error("Rigidbody on '{}' has mass {}; it cannot take a force", gameObject().path(), mass);
    return;
  }
  velocity += impulse / mass;
}

void Rigidbody::AddTorque(glm::vec3 impulse) {
  if (isKinematic) return;
  if (!(mass > 0)) {
    log::Error("Rigidbody on '{}' has mass {}; it cannot take a torque", gameObject().path(), mass);
    return;
  }
  angularVelocity += impulse / mass;
}

void Rigidbody::ResetMotion() {
  velocity = glm::vec3(0);
  angularVelocity = glm::vec3(0);
}

void Rigidbody::Advance(float dt, glm::vec3 gravity) {
  if (isKinematic || dt <= 0) return;
  Transform& t = transform();
  // Constant acceleration over the step is integrated exactly, so a throw lands where v*t + g*t^2/2 says at any
  // frame rate.
  const glm::vec3 acceleration = useGravity ? gravity * gravityScale : glm::vec3(0);
  // Uses the velocity from before the step, so it must come before the update below. From rest
  // with acceleration -10 and dt 0.5, the body moves -1.25 and leaves with velocity -5 before
  // drag.
  t.SetPosition(t.position() + velocity * dt + acceleration * (0.5f * dt * dt));
  velocity = (velocity + acceleration * dt) * std::exp(-drag * dt);

  const float speed = glm::length(angularVelocity);
  // The turn multiplies from the left, so it is about world axes. The threshold avoids normalizing
  // a zero vector.
  if (speed > 1e-7f) t.SetRotation(glm::angleAxis(speed * dt, angularVelocity / speed) * t.rotation());
  angularVelocity *= std::exp(-angularDrag * dt);
}

}  // namespace engine
