/*
 * Places a sprite in the world as a quad parallel to the camera's image plane. Draw gets the
 * projected corners from ScreenCorners, which scales them by WorldSize, and adds the quad to the
 * draw list. Of the object's rotation only roll and left-right facing survive.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

glm::vec2 SpriteRenderer::WorldSize() const {
  if (!sprite) return {0, 0};
  const glm::vec3 scale = transform().lossyScale();
  // A 300 pixel wide sprite at 100 pixels per unit and scale 2 is 6 units wide.
  const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.f;
  return {float(sprite->width()) / ppu * scale.x, float(sprite->height()) / ppu * scale.y};
}

bool SpriteRenderer::ScreenCorners(const Camera& camera, Quad& corners) const {
  if (!sprite) return false;
  const Transform& cam = camera.transform();
  const Transform& self = transform();
  const glm::vec3 center = self.position();

  // The object's own turn as seen through the camera: its up vector sets the roll; a right vector pointing the
  // other way (turned around y) mirrors the picture.
  const glm::quat inCamera = glm::inverse(cam.rotation()) * self.rotation();
  const glm::vec3 up = inCamera * glm::vec3(0, 1, 0);
  const glm::vec3 right = inCamera * glm::vec3(1, 0, 0);
  float roll = 0;
  // An up vector along the view axis has no direction on screen, so roll stays 0. One pointing to
  // the camera's left, (-1, 0), gives a quarter turn counterclockwise.
  if (up.x * up.x + up.y * up.y > 1e-8f) roll = std::atan2(-up.x, up.y);
  const glm::vec2 rollRight(std::cos(roll), std::sin(roll));
  const float mirror = rollRight.x * right.x + rollRight.y * right.y < 0 ? -1.f : 1.f;

  const glm::vec3 camRight = cam.right(), camUp = cam.up();
  const glm::vec3 axisX = (camRight * rollRight.x + camUp * rollRight.y) * mirror;
  const glm::vec3 axisY = camRight * -rollRight.y + camUp * rollRight.x;

  const glm::vec2 size = WorldSize();
  const glm::vec2 pivot = sprite->pivot();
  const float left = -pivot.x * size.x, right_ = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  // Clockwise from the top left, relative to the pivot with y up; a pivot of (0.5, 0) puts the
  // bottom edge on the object's position.
  const glm::vec2 local[4] = {{left, top}, {right_, top}, {right_, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 s = camera.WorldToScreen(center + axisX * local[i].x + axisY * local[i].y);
    // One corner outside the depth range drops the whole sprite; it is not clipped.
    if (s.z < camera.nearPlane || s.z > camera.farPlane) return false;
    corners[size_t(i)] = {s.x, s.y};
  }
  return true;
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) const {
  if (color.a <= 0) return;
  DrawQuad quad{{}, sprite, color};
  if (!ScreenCorners(camera, quad.corners)) return;
  // Swaps texture coordinates and leaves the corners alone, so flipping does not move the quad,
  // even with an off-centre pivot.
  if (flipX) std::swap(quad.uv0.x, quad.uv1.x);
  if (flipY) std::swap(quad.uv0.y, quad.uv1.y);
  list.Add(std::move(quad));
}

void SpriteRenderer::Describe(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name() : "";
  out["color"] = fmt::format("#{:08x}", color.Packed());
  if (flipX) out["flipX"] = true;
  if (flipY) out["flipY"] = true;
}

}  // namespace engine
