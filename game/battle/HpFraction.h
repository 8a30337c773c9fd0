#pragma once
// What an HP bar is given: current over maximum (the slider clamps it into [0, 1]). A maximum of 0 or less, or
// values that make no number, give an empty bar instead of writing NaN into the slider.
#include <cmath>

namespace game {

inline float HpFraction(float current, float maximum) {
  if (!(maximum > 0)) return 0;
  const float fraction = current / maximum;
  return std::isnan(fraction) ? 0.f : fraction;
}

}  // namespace game
