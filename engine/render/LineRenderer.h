#pragma once
// A polyline through world points (aim lines, laser beams, range guides). Width and colour run from the start to
// the end along the line's length; the width never drops below `minPixelWidth` on screen, so a far line stays
// visible. Corners are mitred, so segments meet without gaps.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> points;  // world space
  float startWidth = 0.05f;       // world units
  float endWidth = 0.05f;
  float minPixelWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void SetPoints(std::vector<glm::vec3> newPoints) { points = std::move(newPoints); }
  void Draw(DrawList& list, const Camera& camera) const override;
  // The middle of the line's bounds, so a line sorts by where it mostly is.
  glm::vec3 SortPoint() const override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
