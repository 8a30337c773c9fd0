#pragma once
// Anything drawn on the battle field: sprites, lines, particles, world-anchored widgets. The render system draws
// the live ones far to near (by distance along the camera's forward), then the UI, then the overlay ones.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

class Renderer : public Component {
 public:
  // Drawn after the UI: things that fly over the merge board.
  bool overlay = false;
  // Breaks ties between renderers at the same depth; higher draws later.
  int sortingOrder = 0;

  virtual void Draw(DrawList& list, const Camera& camera) const = 0;
  // The point whose depth orders this renderer among the others.
  virtual glm::vec3 SortPoint() const;
};

}  // namespace engine
