#pragma once
// A box of `size` local units around `center`. Its faces stay along the world axes: the object's rotation moves the
// centre but does not turn the box (enemies and bullets only ever face the camera).
#include "engine/physics/Collider3D.h"

namespace engine {

class BoxCollider : public Collider3D {
 public:
  BoxCollider() = default;
  explicit BoxCollider(glm::vec3 size, glm::vec3 center = {0, 0, 0}) : size(size) { this->center = center; }

  glm::vec3 size{1, 1, 1};

  Volume3D WorldVolume() const override;
};

}  // namespace engine
