#pragma once
// The standard easing functions: each maps linear progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// How far Back eases pull back before (or run past) the ends.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// For eases named in authored data; empty for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
