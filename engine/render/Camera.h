#pragma once
// A perspective camera on its object's transform, looking along its forward (+z). Screen points are pixels of the
// world's screen, origin top-left, y down.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;

  // x, y in screen pixels; z is the distance in front of the camera along its forward (negative behind it).
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  // The world point under a screen point at `depth` units in front of the camera.
  glm::vec3 ScreenToWorld(glm::vec2 screen, float depth) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  // World units per screen pixel at a depth, for sizes that must stay readable (line widths).
  float UnitsPerPixel(float depth) const;

  // The camera that draws the battle field: the first live one found.
  static Camera* Main(const World& world);

  void Describe(nlohmann::json& out) const override;

 private:
  float Aspect() const;
};

}  // namespace engine
