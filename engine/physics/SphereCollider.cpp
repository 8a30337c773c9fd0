/*
 * Places the local sphere in the world through the transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Volume3D SphereCollider::WorldVolume() const {
  const glm::vec3 scale = transform().lossyScale();
  // Signs are dropped, so radius 0.5 under scale (1, -3, 2) becomes 1.5.
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return Volume3D::Sphere(transform().TransformPoint(center), radius * largest);
}

}  // namespace engine
