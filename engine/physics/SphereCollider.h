#pragma once
// A sphere whose radius grows with the largest axis of the transform's lossy scale.
#include "engine/physics/Collider3D.h"

namespace engine {

class SphereCollider : public Collider3D {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, glm::vec3 center = {0, 0, 0}) : radius(radius) { this->center = center; }

  float radius = 0.5f;

  Volume3D WorldVolume() const override;
};

}  // namespace engine
