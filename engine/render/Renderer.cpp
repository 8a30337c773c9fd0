/*
 * Supplies the default sort point, the object's own position.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Renderer::SortPoint() const { return transform().position(); }

}  // namespace engine
