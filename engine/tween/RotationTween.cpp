/*
 * Capture fixes the start and chooses between running euler angles and blending quaternions; Apply
 * then computes each rotation from that start, so errors do not build up between frames.
 */
#include "engine/tween/RotationTween.h"

#include "engine/core/Transform.h"

namespace engine {

glm::quat RotationTween::Read() const {
  if (!object_) return glm::quat(1, 0, 0, 0);
  return local_ ? object_->transform().localRotation() : object_->transform().rotation();
}

void RotationTween::Write(glm::quat rotation) const {
  if (!object_) return;
  if (local_)
    object_->transform().SetLocalRotation(rotation);
  else
    object_->transform().SetRotation(rotation);
}

void RotationTween::Capture() {
  start_ = Read();
  runAngles_ = mode_ == RotateMode::FastBeyond360 || (mode_ == RotateMode::Fast && relative);
  if (runAngles_) {
    fromAngles_ = Transform::ToEuler(start_);
    toAngles_ = relative ? fromAngles_ + euler_ : euler_;
  } else {
    end_ = Transform::FromEuler(euler_);
  }
}

// Scaling angles keeps whole turns that a quaternion would lose: from 0 to 720 about z, progress
// 0.25 writes 180.
void RotationTween::Apply(float progress) {
  if (mode_ == RotateMode::LocalAxisAdd)
    Write(start_ * Transform::FromEuler(euler_ * progress));
  else if (runAngles_)
    Write(Transform::FromEuler(fromAngles_ + (toAngles_ - fromAngles_) * progress));
  else
    Write(glm::slerp(start_, end_, progress));
}

}  // namespace engine
