#pragma once
// A checked handle to a running tween; see TweenControls for what it can do. Made by the Tweens shortcuts or by
// TweenSystem::Add; an empty handle (and one whose tween ended) reads as inactive.
#include <memory>
#include <utility>

#include "engine/tween/TweenControls.h"

namespace engine {

class Tween final : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : TweenControls(std::move(state)) {}

 private:
  friend class Sequence;
};

}  // namespace engine
