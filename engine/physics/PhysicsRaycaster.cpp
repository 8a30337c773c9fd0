#include "engine/physics/PhysicsRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

namespace engine {

std::optional<PointerRaycaster::Hit> PhysicsRaycaster::RaycastPointer(glm::vec2 screenPoint) {
  const Camera* camera = GetComponent<Camera>();
  const PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
  if (!camera || !physics) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const auto hit = physics->Raycast(ray.origin, ray.direction, camera->farPlane);
  if (!hit) return std::nullopt;
  return Hit{&hit->collider->gameObject(), hit->distance};
}

}  // namespace engine
