/*
 * Stores only local values and derives everything in world space from them through the owner's
 * parent. Local setters write a field directly; world setters convert through the current parent,
 * so a later change of parent or ancestor moves the object unless the caller restores its
 * placement.
 */
#pragma once
// Position, rotation and scale of a scene object, relative to its parent. Euler angles are degrees applied
// z first, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  // Bound to one owner, so copying is off; World copies the three values one by one when it clones
  // an object.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return position_; }
  void SetLocalPosition(glm::vec3 position) { position_ = position; }
  glm::quat localRotation() const { return rotation_; }
  void SetLocalRotation(glm::quat rotation) { rotation_ = glm::normalize(rotation); }
  glm::vec3 localScale() const { return scale_; }
  void SetLocalScale(glm::vec3 scale) { scale_ = scale; }
  glm::vec3 localEulerAngles() const { return ToEuler(rotation_); }
  // Needs no normalizing, since FromEuler multiplies unit rotations.
  void SetLocalEulerAngles(glm::vec3 degrees) { rotation_ = FromEuler(degrees); }

  glm::vec3 position() const;
  void SetPosition(glm::vec3 position);
  glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
  // Has no matching setter; World::Reparent works out the local scale itself when it keeps world
  // placement.
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  // Needs a nonzero scale on every axis up the chain, whereas InverseTransformPoint maps a
  // flattened axis to 0.
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  // Directions only turn: position and scale play no part, so the length is kept.
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
  // Turns forward (+z) toward a world point.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  static glm::quat FromEuler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat rotation);

 private:
  // World writes the fields directly when it clones and reparents.
  friend class World;
  // Not owned; set from a reference, so it is not null.
  GameObject* owner_;
  glm::vec3 position_{0, 0, 0};
  // The w component comes first in this constructor, making this the identity rotation.
  glm::quat rotation_{1, 0, 0, 0};
  glm::vec3 scale_{1, 1, 1};
};

}  // namespace engine
