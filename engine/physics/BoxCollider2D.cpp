/*
 * Projects the rectangle's transformed corners onto the world x-y plane.
 */
#include "engine/physics/BoxCollider2D.h"

#include <glm/mat4x4.hpp>

#include "engine/core/Transform.h"

namespace engine {

Quad2D BoxCollider2D::WorldQuad() const {
  const glm::mat4 toWorld = transform().localToWorld();
  const glm::vec2 half = size / 2.f;
  auto corner = [&](float sx, float sy) {
    const glm::vec4 p = toWorld * glm::vec4(offset.x + sx * half.x, offset.y + sy * half.y, 0, 1);
    return glm::vec2(p.x, p.y);
  };
  // Corners go round the outline in order, not crosswise; size 2 by 1 without offset starts at
  // local (-1, -0.5).
  return Quad2D{{corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}};
}

}  // namespace engine
