#pragma once
// A 3D collider's shape in world space: a sphere, or a box whose faces lie along the world axes.
#include <optional>

#include <glm/vec3.hpp>

namespace engine {

struct Volume3D {
  enum class Kind { Sphere, Box };
  Kind kind = Kind::Sphere;
  glm::vec3 center{0, 0, 0};
  float radius = 0;             // spheres
  glm::vec3 halfSize{0, 0, 0};  // boxes

  static Volume3D Sphere(glm::vec3 center, float radius) { return {Kind::Sphere, center, radius, {}}; }
  static Volume3D Box(glm::vec3 center, glm::vec3 halfSize) { return {Kind::Box, center, 0, halfSize}; }

  // Interiors cross; shapes that only touch do not overlap.
  bool Overlaps(const Volume3D& other) const;
  // Where a ray from `origin` along the unit `direction` first enters the shape, as a distance along it (0 when
  // the origin is inside); nullopt when the ray misses it or the shape lies behind the origin.
  std::optional<float> RayEntry(glm::vec3 origin, glm::vec3 direction) const;
  glm::vec3 lower() const { return center - extent(); }
  glm::vec3 upper() const { return center + extent(); }
  glm::vec3 extent() const { return kind == Kind::Sphere ? glm::vec3(radius) : halfSize; }
};

}  // namespace engine
