#pragma once
// Lets the pointer reach world objects through their 3D colliders: put it beside a Camera, and a pointer event
// with no UI element under it goes to the nearest object whose collider the camera's ray through the pointer
// enters, no deeper than the camera's far plane.
#include "engine/core/Component.h"
#include "engine/ui/PointerRaycaster.h"

namespace engine {

class PhysicsRaycaster final : public Component, public PointerRaycaster {
 public:
  std::optional<Hit> RaycastPointer(glm::vec2 screenPoint) override;
};

}  // namespace engine
