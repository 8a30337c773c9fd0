#pragma once
// A rectangle in the object's local x-y plane that reports contacts with other 2D colliders. Its footprint follows
// the whole transform (position, rotation, lossy scale) seen along the world z axis; depth is ignored, so UI items
// and battle objects at different z still meet when their footprints cross.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Quad2D.h"

namespace engine {

class BoxCollider2D : public Component {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(glm::vec2 size, glm::vec2 offset = {0, 0}) : size(size), offset(offset) {}

  // Local units, scaled by the transform.
  glm::vec2 size{1, 1};
  glm::vec2 offset{0, 0};
  // Every contact here is a trigger contact (nothing is pushed apart); kept so the game can tell its sensors apart.
  bool isTrigger = true;

  Quad2D WorldQuad() const;
};

}  // namespace engine
