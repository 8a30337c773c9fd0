#pragma once
// Moves a value around where it was at the start by a shaped offset that is zero at both ends: punches and shakes.
#include <functional>
#include <glm/vec3.hpp>
#include <utility>

#include "engine/tween/TweenState.h"

namespace engine {

class OffsetTween final : public TweenState {
 public:
  using Shape = std::function<glm::vec3(float progress)>;

  OffsetTween(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, Shape shape)
      : getter_(std::move(getter)), setter_(std::move(setter)), shape_(std::move(shape)) {
    ease = Ease::Linear;  // the shape is the motion
  }

 private:
  void Capture() override { rest_ = getter_(); }
  void Apply(float progress) override { setter_(rest_ + shape_(progress)); }

  std::function<glm::vec3()> getter_;
  std::function<void(glm::vec3)> setter_;
  Shape shape_;
  glm::vec3 rest_{0};
};

}  // namespace engine
