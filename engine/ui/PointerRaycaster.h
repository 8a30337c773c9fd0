#pragma once
// A source of pointer hits beyond the UI, for scenes whose world objects take the pointer (an editor's placed
// objects). The pointer event system asks every live raycaster when no UI element is under the pointer and takes
// the nearest answer. It follows raycasters through their live changes, so it must be in the world before they
// go live (UiSystem::Install adds it before any scene is built).
#include <optional>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class PointerRaycaster {
 public:
  struct Hit {
    GameObject* object;
    float distance;  // from the viewer, to pick the nearest among raycasters
  };

  virtual ~PointerRaycaster() = default;
  // The nearest object under a screen point (pixels) that should receive the pointer, if any.
  virtual std::optional<Hit> RaycastPointer(glm::vec2 screenPoint) = 0;
};

}  // namespace engine
