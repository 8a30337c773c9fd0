#include "game/stage_editor/MonsterDrag.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void MonsterDrag::OnCreate() { cam = engine::Camera::Main(world()); }

void MonsterDrag::OnPress(engine::PointerEventData&) { engine::log::Info("Pointer Down"); }

void MonsterDrag::OnDragBegin(engine::PointerEventData& data) {
  engine::log::Info("Begin Drag");
  const glm::vec3 normal = world().input.KeyHeld(engine::Key::Control) ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 position = transform().position();
  dragPlane = {normal, -glm::dot(normal, position)};
  // A ray that misses keeps the offset of the last drag that hit.
  if (const auto hit = HitOnPlane(data.position)) offset = position - *hit;
}

void MonsterDrag::OnDragMove(engine::PointerEventData& data) {
  if (const auto hit = HitOnPlane(data.position)) {
    const glm::vec3 next = *hit + offset;
    // A ground plane seen nearly edge-on is met very far off; past the far plane the copy would vanish from view
    // and could never be grabbed again.
    const engine::Camera* camera = cam.get();
    if (camera && camera->WorldToScreen(next).z > camera->farPlane) return;
    transform().SetPosition(next);
  }
}

void MonsterDrag::OnDragEnd(engine::PointerEventData&) { engine::log::Info("End Drag"); }

std::optional<glm::vec3> MonsterDrag::HitOnPlane(glm::vec2 screenPoint) const {
  const engine::Camera* camera = cam.get();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const float k = glm::dot(dragPlane.normal, ray.direction);
  if (std::abs(k) <= std::numeric_limits<float>::min()) return std::nullopt;
  const float t = (-glm::dot(dragPlane.normal, ray.origin) - dragPlane.distance) / k;
  if (t <= 0) return std::nullopt;
  return ray.At(t);
}

}  // namespace game
