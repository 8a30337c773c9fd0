#pragma once
// Turns a scene object's rotation (world or local) in one of the rotate modes. Made relative, the angles are added
// to the start angles and run like FastBeyond360, so a relative 360 is a full turn rather than none.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenState.h"

namespace engine {

class RotationTween final : public TweenState {
 public:
  RotationTween(Handle<GameObject> object, glm::vec3 euler, RotateMode mode, bool local)
      : object_(object), euler_(euler), mode_(mode), local_(local) {}

 private:
  void Capture() override;
  void Apply(float progress) override;
  glm::quat Read() const;
  void Write(glm::quat rotation) const;

  // The tween dies with the object; the handle keeps a late write from reaching freed memory all the same.
  Handle<GameObject> object_;
  glm::vec3 euler_;
  RotateMode mode_;
  bool local_;
  bool runAngles_ = false;
  glm::quat start_{1, 0, 0, 0};
  glm::quat end_{1, 0, 0, 0};
  glm::vec3 fromAngles_{0};
  glm::vec3 toAngles_{0};
};

}  // namespace engine
