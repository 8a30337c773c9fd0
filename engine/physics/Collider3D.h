#pragma once
// Base of the 3D colliders: a shape placed at `center` (local units) that reports contacts with other 3D colliders.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Volume3D.h"

namespace engine {

class Collider3D : public Component {
 public:
  glm::vec3 center{0, 0, 0};
  // Every contact here is a trigger contact (nothing is pushed apart); kept so the game can tell its sensors apart.
  bool isTrigger = true;

  virtual Volume3D WorldVolume() const = 0;

 protected:
  Collider3D() = default;
  Collider3D(const Collider3D&) = default;
};

}  // namespace engine
