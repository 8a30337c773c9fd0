#pragma once
// What fills a shape in SpritePainter: one colour, or a gradient in sprite pixels (origin top-left, y down).
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {

struct ColorStop {
  float at;  // 0..1 along the gradient
  Color color;
};

class Paint {
 public:
  Paint(Color color) : kind_(Kind::Solid), stops_{{0, color}} {}  // NOLINT: a colour is a paint

  static Paint Solid(Color color) { return Paint(color); }
  // From `from` (colour a) to `to` (colour b); beyond the ends the end colours hold.
  static Paint Linear(glm::vec2 from, glm::vec2 to, Color a, Color b);
  static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
  // `inner` at the centre to `outer` at `radius` and beyond.
  static Paint Radial(glm::vec2 center, float radius, Color inner, Color outer);
  static Paint Radial(glm::vec2 center, float radius, std::vector<ColorStop> stops);

  Color At(glm::vec2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Paint(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<ColorStop> stops);
  Color AtStop(float t) const;

  Kind kind_;
  glm::vec2 a_{0, 0}, b_{0, 0};
  float radius_ = 1;
  std::vector<ColorStop> stops_;
};

}  // namespace engine
