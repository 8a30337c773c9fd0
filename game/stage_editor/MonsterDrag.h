#pragma once
// Lets the author move a placed enemy with the pointer in the editor: on the upright plane facing the depth axis
// through the enemy (it keeps its depth), or, with Ctrl held as the drag begins, on the level ground plane through
// it (it keeps its height). The grab point stays under the pointer; the plane is fixed for the whole drag.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class MonsterDrag final : public engine::Component,
                          public engine::PressHandler,
                          public engine::DragBeginHandler,
                          public engine::DragMoveHandler,
                          public engine::DragEndHandler {
 public:
  void OnCreate() override;
  void OnPress(engine::PointerEventData& data) override;
  void OnDragBegin(engine::PointerEventData& data) override;
  void OnDragMove(engine::PointerEventData& data) override;
  void OnDragEnd(engine::PointerEventData& data) override;

 private:
  // Points p of the plane satisfy dot(normal, p) + distance = 0.
  struct Plane {
    glm::vec3 normal{0, 0, 1};
    float distance = 0;
  };

  // Where the camera's ray through a screen point meets the drag plane in front of the camera; nullopt when it
  // runs parallel to the plane or meets it behind the camera.
  std::optional<glm::vec3> HitOnPlane(glm::vec2 screenPoint) const;

  engine::Handle<engine::Camera> cam;
  glm::vec3 offset{0, 0, 0};
  Plane dragPlane;
};

}  // namespace game
