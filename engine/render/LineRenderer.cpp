#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
glm::vec2 Perpendicular(glm::vec2 d) { return {-d.y, d.x}; }
}  // namespace

glm::vec3 LineRenderer::SortPoint() const {
  if (points.empty()) return transform().position();
  glm::vec3 lo = points.front(), hi = points.front();
  for (const glm::vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return (lo + hi) * 0.5f;
}

void LineRenderer::Draw(DrawList& list, const Camera& camera) const {
  const size_t n = points.size();
  if (n < 2) return;

  // Where each point is along the line, 0..1 by length, for width and colour.
  std::vector<float> along(n, 0.f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = along.back();
  for (float& a : along) a = total > 0 ? a / total : 0.f;

  std::vector<glm::vec2> screen(n);
  std::vector<float> halfWidth(n);
  std::vector<bool> visible(n);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3 s = camera.WorldToScreen(points[i]);
    visible[i] = s.z >= camera.nearPlane && s.z <= camera.farPlane;
    screen[i] = {s.x, s.y};
    const float width = startWidth + (endWidth - startWidth) * along[i];
    const float upp = camera.UnitsPerPixel(std::max(s.z, camera.nearPlane));
    halfWidth[i] = std::max(upp > 0 ? width / upp : 0.f, minPixelWidth) * 0.5f;
  }

  // Unit direction of each segment on screen; a zero-length one borrows a neighbour's so its corners stay finite.
  std::vector<glm::vec2> dir(n - 1, glm::vec2(0));
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 d = screen[i + 1] - screen[i];
    const float len = glm::length(d);
    if (len > 1e-4f) dir[i] = d / len;
  }
  for (size_t i = 1; i < dir.size(); ++i)
    if (dir[i] == glm::vec2(0)) dir[i] = dir[i - 1];
  for (size_t i = dir.size() - 1; i-- > 0;)
    if (dir[i] == glm::vec2(0)) dir[i] = dir[i + 1];
  if (dir.front() == glm::vec2(0)) return;  // every point on the same pixel

  // The offset from the centre line to the left edge at each point: mitred where two segments meet, capped so a
  // sharp turn does not shoot a spike across the screen.
  std::vector<glm::vec2> offset(n);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 before = dir[i == 0 ? 0 : i - 1], after = dir[std::min(i, n - 2)];
    const glm::vec2 normal = Perpendicular(before);
    glm::vec2 miter = Perpendicular(before + after);
    const float len = glm::length(miter);
    miter = len > 1e-4f ? miter / len : normal;
    const float cosHalf = std::max(glm::dot(miter, normal), 0.5f);
    offset[i] = miter * (halfWidth[i] / cosHalf);
  }

  for (size_t i = 0; i + 1 < n; ++i) {
    if (!visible[i] || !visible[i + 1]) continue;
    const float mid = (along[i] + along[i + 1]) * 0.5f;
    const Color color = Color::Lerp(startColor, endColor, mid);
    if (color.a <= 0) continue;
    list.Add(DrawQuad{{screen[i] + offset[i], screen[i + 1] + offset[i + 1], screen[i + 1] - offset[i + 1],
                       screen[i] - offset[i]},
                      nullptr,
                      color});
  }
}

void LineRenderer::Describe(nlohmann::json& out) const {
  out["points"] = points.size();
  out["startColor"] = fmt::format("#{:08x}", startColor.Packed());
  out["endColor"] = fmt::format("#{:08x}", endColor.Packed());
}

}  // namespace engine
