/*
 * Paints the light band as up to eight quads; its place comes from real time alone, so nothing is
 * kept between paints.
 */
#include "engine/ui/ShineEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ShineEffect::Paint(const UiPaint& paint) const {
  const UiRect& r = paint.rect;
  if (period <= 0 || r.width <= 0 || r.height <= 0) return;
  // With a period of 2, a time of 0.6 s gives phase 0.5; past 1.2 s the phase exceeds 1 and
  // nothing is drawn until the next period.
  const float phase = float(std::fmod(paint.realTime, double(period))) / period / 0.6f;
  if (phase >= 1) return;
  const float band = r.width * bandWidth;
  // Phase 0 puts the band wholly left of the rect.
  const float left = r.x - band + phase * (r.width + band);
  // Soft edges: thin strips whose alpha follows a sine across the band, each clipped to the rect.
  constexpr int kStrips = 8;
  const Color base = DrawColor(paint.alpha);
  for (int i = 0; i < kStrips; ++i) {
    const float x0 = std::max(left + band * float(i) / kStrips, r.x);
    const float x1 = std::min(left + band * float(i + 1) / kStrips, r.x + r.width);
    if (x1 <= x0) continue;
    const float strength = std::sin(std::numbers::pi_v<float> * (float(i) + 0.5f) / kStrips);
    paint.list.Add(DrawQuad{paint.QuadOf({x0, r.y, x1 - x0, r.height}), nullptr, base.WithAlpha(base.a * strength)});
  }
}

}  // namespace engine
