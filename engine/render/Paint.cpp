/*
 * Turns a point into a colour: At reduces the point to one number along the gradient, and AtStop
 * blends the two stops around it. The gradient factories share the private constructor, whose
 * sorting lets AtStop scan the stops in order.
 */
#include "engine/render/Paint.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

namespace engine {

Paint::Paint(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<ColorStop> stops)
    : kind_(kind), a_(a), b_(b), radius_(radius), stops_(std::move(stops)) {
  assert(!stops_.empty());
  // Stable, so stops at the same position keep their given order and make a hard edge: with 0,
  // 0.5, 0.5, 1, the first of the pair ends one blend and the second starts the next.
  std::stable_sort(stops_.begin(), stops_.end(), [](const ColorStop& x, const ColorStop& y) { return x.at < y.at; });
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
  return Paint(Kind::Linear, from, to, 1, std::move(stops));
}

Paint Paint::Radial(glm::vec2 center, float radius, Color inner, Color outer) {
  return Radial(center, radius, {{0, inner}, {1, outer}});
}

Paint Paint::Radial(glm::vec2 center, float radius, std::vector<ColorStop> stops) {
  // The floor keeps the division by the radius in At finite for a zero radius.
  return Paint(Kind::Radial, center, center, std::max(radius, 1e-6f), std::move(stops));
}

Color Paint::AtStop(float t) const {
  if (t <= stops_.front().at) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    const ColorStop& hi = stops_[i];
    if (t <= hi.at) {
      const ColorStop& lo = stops_[i - 1];
      const float span = hi.at - lo.at;
      return Color::Lerp(lo.color, hi.color, span > 0 ? (t - lo.at) / span : 1.f);
    }
  }
  return stops_.back().color;
}

Color Paint::At(glm::vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return stops_.front().color;
    case Kind::Linear: {
      const glm::vec2 d = b_ - a_;
      const float len2 = glm::dot(d, d);
      // Projects onto the gradient's axis: from (0,0) to (10,0), the point (5,3) gives 50 / 100 =
      // 0.5. Coinciding ends give position 0.
      return AtStop(len2 > 0 ? glm::dot(p - a_, d) / len2 : 0.f);
    }
    case Kind::Radial:
      return AtStop(glm::length(p - a_) / radius_);
  }
  return stops_.front().color;
}

}  // namespace engine
