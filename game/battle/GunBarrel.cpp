/*
 * Rewrites the line's two points on every frame, from the object's current position and forward
 * axis.
 */
#include "game/battle/GunBarrel.h"

#include "engine/core/Transform.h"

namespace game {

void GunBarrel::OnFrame() {
  engine::LineRenderer* line = barrel.get();
  if (!line) return;
  const glm::vec3 pivot = transform().position();
  line->points = {pivot, pivot + transform().forward() * length};
}

}  // namespace game
