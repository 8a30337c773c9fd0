/*
 * Tests quads by projecting their corners onto the normals of their edges: two convex shapes are
 * apart exactly when some such axis shows a gap between their ranges. Opposite edges are parallel,
 * so two axes per quad are enough. Overlaps and Contains share the projection but treat the border
 * differently.
 */
#include "engine/physics/Quad2D.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

struct Range {
  float min, max;
};

Range Project(const Quad2D& q, glm::vec2 axis) {
  Range r{glm::dot(q.corners[0], axis), glm::dot(q.corners[0], axis)};
  for (int i = 1; i < 4; ++i) {
    const float d = glm::dot(q.corners[i], axis);
    r.min = std::min(r.min, d);
    r.max = std::max(r.max, d);
  }
  return r;
}

// The normals of the two edge directions; an edge squashed to nothing gives no axis.
int Axes(const Quad2D& q, glm::vec2* out) {
  int count = 0;
  for (glm::vec2 edge : {q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]}) {
    const float length = glm::length(edge);
    // Dividing by the length makes a unit axis, so the check also keeps a zero edge from dividing
    // by zero.
    if (length > 1e-7f) out[count++] = glm::vec2(-edge.y, edge.x) / length;
  }
  return count;
}

}  // namespace

Quad2D Quad2D::FromRect(glm::vec2 center, glm::vec2 size, float angleDegrees) {
  const float radians = glm::radians(angleDegrees);
  // Half extents along the turned axes. Size (4, 2) at angle 0 about the origin gives right (2, 0)
  // and up (0, 1), so the corners run (-2, -1), (2, -1), (2, 1), (-2, 1).
  const glm::vec2 right = glm::vec2(std::cos(radians), std::sin(radians)) * (size.x / 2);
  const glm::vec2 up = glm::vec2(-std::sin(radians), std::cos(radians)) * (size.y / 2);
  return Quad2D{{center - right - up, center + right - up, center + right + up, center - right + up}};
}

bool Quad2D::Overlaps(const Quad2D& other) const {
  glm::vec2 axes[4];
  // A quad squashed flat has no area, so nothing can cross its inside.
  if (Axes(*this, axes) < 2 || Axes(other, axes + 2) < 2) return false;
  for (glm::vec2 axis : axes) {
    const Range a = Project(*this, axis);
    const Range b = Project(other, axis);
    // One gap settles it. Ranges 0..1 and 1..2 meet only at 1, which counts as apart.
    if (a.max <= b.min || b.max <= a.min) return false;
  }
  return true;
}

bool Quad2D::Contains(glm::vec2 point) const {
  glm::vec2 axes[2];
  if (Axes(*this, axes) < 2) return false;
  for (glm::vec2 axis : axes) {
    const Range r = Project(*this, axis);
    const float d = glm::dot(point, axis);
    if (d < r.min || d > r.max) return false;
  }
  return true;
}

glm::vec3 Quad2D::lower() const {
  return {std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
          std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}), 0};
}

glm::vec3 Quad2D::upper() const {
  return {std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
          std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y}), 0};
}

}  // namespace engine
