#pragma once
// A sprite on the battle field, drawn as a billboard facing the camera: sprite pixels / pixels-per-unit times the
// object's scale, placed by the sprite's pivot, turned by the object's roll around the view axis.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;
  Color color = Color::White();  // multiplies the sprite's pixels
  bool flipX = false;
  bool flipY = false;

  void Draw(DrawList& list, const Camera& camera) const override;
  // The billboard's corners on screen; false when there is no sprite or it is not in front of the camera.
  bool ScreenCorners(const Camera& camera, Quad& corners) const;
  // Width and height on the battle field, in world units (scale included).
  glm::vec2 WorldSize() const;

  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
