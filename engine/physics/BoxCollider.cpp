/*
 * Gives contact tests this collider's world-space box.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

Volume3D BoxCollider::WorldVolume() const {
  // A mirroring scale still yields positive half-extents: size 2 at scale -3 gives 3.
  return Volume3D::Box(transform().TransformPoint(center), glm::abs(size * transform().lossyScale()) / 2.f);
}

}  // namespace engine
