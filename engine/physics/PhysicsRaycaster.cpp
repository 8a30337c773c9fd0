#include "engine/physics/PhysicsRaycaster.h"

#include <glm/geometric.hpp>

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
  // The far plane is a depth in front of the camera; off the axis the ray travels farther to reach it.
  const float alongForward = glm::dot(ray.direction, camera->transform().forward());
  if (alongForward <= 0) return std::nullopt;
  const auto hit = physics->Raycast(ray.origin, ray.direction, camera->farPlane / alongForward);
  if (!hit) return std::nullopt;
  return Hit{&hit->collider->gameObject(), hit->distance};
}

}  // namespace engine
