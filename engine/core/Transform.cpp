/*
 * Derives world position, rotation and scale by recursing through the parents, and turns world
 * values back into local ones. Nothing is cached, so a world read costs one call per ancestor and
 * reflects a change at any level at once. Points go through the full chain, whereas rotation and
 * scale are each combined on their own.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  // Read right to left: scale first, then rotation, then translation, the same order
  // TransformPoint uses.
  glm::mat4 m = glm::translate(glm::mat4(1), position_) * glm::mat4_cast(rotation_);
  return glm::scale(m, scale_);
}

glm::mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

// Point conversions walk the chain one translate-rotate-scale at a time: each step inverts exactly and cheaply,
// with no 4x4 matrix to build or invert.
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  // With position (10,0,0), scale 2 and no rotation, local (1,0,0) becomes (12,0,0) in the
  // parent's space.
  const glm::vec3 inParent = position_ + rotation_ * (scale_ * local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const Transform* p = parent();
  // The outermost ancestor is undone first, then each level down to this one, the reverse of
  // TransformPoint.
  const glm::vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const glm::vec3 unrotated = glm::inverse(rotation_) * (inParent - position_);
  // A zero scale flattens an axis; anything on it maps to 0 rather than infinity.
  auto divide = [](float v, float s) { return s != 0 ? v / s : 0.f; };
  return {divide(unrotated.x, scale_.x), divide(unrotated.y, scale_.y), divide(unrotated.z, scale_.z)};
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(position_) : position_;
}

void Transform::SetPosition(glm::vec3 position) {
  const Transform* p = parent();
  position_ = p ? p->InverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * rotation_ : rotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  const Transform* p = parent();
  // Solves parent * local = world for local. Normalizing keeps rounding from building up over
  // repeated sets.
  rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

// A plain product per axis that ignores rotation: under a parent scaled (2,1,1), a child turned 90
// degrees about z still reports (2,1,1), though its y axis is the one stretched.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * scale_ : scale_;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 direction = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation stays
  // as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  direction = glm::normalize(direction);
  // Looking almost along worldUp, within about 0.8 degrees, leaves the roll undefined, so z takes
  // its place.
  if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f) worldUp = {0, 0, 1};
  SetRotation(glm::quatLookAtLH(direction, worldUp));
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The angles may differ from those set while meaning the same rotation, as x is extracted within
// 90 degrees of zero: (120,0,0) comes back as about (60,180,180).
glm::vec3 Transform::ToEuler(glm::quat rotation) {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    // Brings the angle into 0 up to 360: -90 becomes 270.
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // Keep exact multiples of 360 at 0 after rounding noise.
    return d >= 359.9999f ? 0.f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
