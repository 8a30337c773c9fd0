/*
 * Answers overlap and ray queries for spheres and axis-aligned boxes, choosing the test by the
 * kinds involved. Overlap tests are strict, while a ray that just grazes a surface counts as a
 * hit.
 */
#include "engine/physics/Volume3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Clamping the centre to the box gives the box's nearest point. A centre inside clamps to itself,
// so the distance is 0 and any nonzero radius overlaps.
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

std::optional<float> Volume3D::RayEntry(glm::vec3 origin, glm::vec3 direction) const {
  if (kind == Kind::Sphere) {
    const glm::vec3 toCenter = center - origin;
    const float along = glm::dot(toCenter, direction);
    // Squared distance from the centre to the ray's line, by Pythagoras; it holds only for a unit
    // direction. A sphere of radius 2 lying 5 straight ahead has miss2 0 and half 2, so the ray
    // enters at 3.
    const float miss2 = glm::dot(toCenter, toCenter) - along * along;
    const float r2 = radius * radius;
    if (miss2 > r2) return std::nullopt;
    const float half = std::sqrt(r2 - miss2);
    // The exit point is behind the origin, so the whole sphere is.
    if (along + half < 0) return std::nullopt;
    return std::max(along - half, 0.f);
  }
  // Slabs: the ray is inside the box where it is inside all three pairs of faces.
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float low = center[axis] - halfSize[axis];
    const float high = center[axis] + halfSize[axis];
    // A ray parallel to these faces never crosses them, so its origin alone decides, and the
    // division below is avoided.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < low || origin[axis] > high) return std::nullopt;
      continue;
    }
    float a = (low - origin[axis]) / direction[axis];
    float b = (high - origin[axis]) / direction[axis];
    // Going in the negative direction, the ray meets the high face first.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    // Also rejects a box behind the origin, where leave is negative and enter starts at 0.
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

}  // namespace engine
