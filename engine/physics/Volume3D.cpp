#include "engine/physics/Volume3D.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

bool SphereBox(const Volume3D& sphere, const Volume3D& box) {
  const glm::vec3 closest = glm::clamp(sphere.center, box.center - box.halfSize, box.center + box.halfSize);
  const glm::vec3 d = sphere.center - closest;
  return glm::dot(d, d) < sphere.radius * sphere.radius;
}

}  // namespace

bool Volume3D::Overlaps(const Volume3D& other) const {
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
    const glm::vec3 d = center - other.center;
    const float reach = radius + other.radius;
    return glm::dot(d, d) < reach * reach;
  }
  if (kind == Kind::Sphere) return SphereBox(*this, other);
  if (other.kind == Kind::Sphere) return SphereBox(other, *this);
  const glm::vec3 gap = glm::abs(center - other.center);
  const glm::vec3 reach = halfSize + other.halfSize;
  return gap.x < reach.x && gap.y < reach.y && gap.z < reach.z;
}

}  // namespace engine
