#pragma once
// A tween of one value read and written through a getter and a setter.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <type_traits>
#include <utility>

#include "engine/render/Color.h"
#include "engine/tween/TweenState.h"

namespace engine {

// How each kind of value blends and adds. `t` may leave [0, 1]: overshooting eases and incremental loops go past
// the end value.
template <typename T>
struct TweenValue {
  static constexpr bool supported = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat> ||
                                    std::is_same_v<T, Color>;
  static T Blend(const T& from, const T& to, float t) {
    // A finished tween lands exactly on its end value, not on a rounding of it.
    if (t == 1.f) return to;
    if constexpr (std::is_same_v<T, glm::quat>) {
      return glm::slerp(from, to, t);  // the shorter way round
    } else if constexpr (std::is_same_v<T, Color>) {
      return Color::Lerp(from, to, t);
    } else {
      return from + (to - from) * t;
    }
  }
  static T Add(const T& base, const T& offset) {
    if constexpr (std::is_same_v<T, glm::quat>) {
      return base * offset;  // turned further about its own axes
    } else if constexpr (std::is_same_v<T, Color>) {
      return {base.r + offset.r, base.g + offset.g, base.b + offset.b, base.a + offset.a};
    } else {
      return base + offset;
    }
  }
};

template <typename T>
class PropertyTween final : public TweenState {
  static_assert(TweenValue<T>::supported, "tweens drive float, vec2, vec3, quat and Color values");

 public:
  PropertyTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 private:
  void Capture() override {
    from_ = getter_();
    to_ = relative ? TweenValue<T>::Add(from_, end_) : end_;
  }
  void Apply(float progress) override { setter_(TweenValue<T>::Blend(from_, to_, progress)); }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace engine
