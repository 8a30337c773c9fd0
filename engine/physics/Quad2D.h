#pragma once
// A collider's footprint on the x-y plane of world space: the four corners of its rectangle after the whole
// transform, seen along z. A box turned about z stays a box; one turned about x or y narrows into a parallelogram
// (a card flipped edge-on covers no area), which is still convex, so one separating-axis test covers every case.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Quad2D {
  // In order around the edge: corner 1 and corner 3 are the neighbours of corner 0.
  std::array<glm::vec2, 4> corners{};

  static Quad2D FromRect(glm::vec2 center, glm::vec2 size, float angleDegrees = 0);

  // Interiors cross: quads that only share an edge or a corner do not overlap, so neighbouring slots stay apart.
  bool Overlaps(const Quad2D& other) const;
  // Points on the edge count as inside, so a press exactly on a border still finds the item.
  bool Contains(glm::vec2 point) const;
  // Bounds along the world axes; z is always 0.
  glm::vec3 lower() const;
  glm::vec3 upper() const;
};

}  // namespace engine
