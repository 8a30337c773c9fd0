/*
 * Converts between world space and screen pixels for a perspective camera that looks along its
 * local +z, with screen y growing downwards. WorldToScreen and ScreenToWorld undo each other when
 * the returned z is passed back as the depth.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

float Camera::Aspect() const {
  const Screen& s = world().screen;
  return s.height > 0 ? float(s.width) / float(s.height) : 1.f;
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  const Transform& t = transform();
  // Into camera space by position and rotation only; the transform's scale plays no part.
  glm::vec3 v = glm::inverse(t.rotation()) * (world - t.position());
  const Screen& s = this->world().screen;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Keeps the divisions below from hitting zero while preserving which side of the camera the
  // point is on.
  if (std::abs(v.z) < 1e-6f) v.z = v.z < 0 ? -1e-6f : 1e-6f;
  const float ndcX = v.x / (v.z * tanHalf * Aspect());
  const float ndcY = v.y / (v.z * tanHalf);
  return {(ndcX + 1) * 0.5f * float(s.width), (1 - ndcY) * 0.5f * float(s.height), v.z};
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 screen, float depth) const {
  const Screen& s = world().screen;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A screen without width maps to the centre.
  const float ndcX = s.width > 0 ? screen.x / float(s.width) * 2 - 1 : 0;
  const float ndcY = s.height > 0 ? 1 - screen.y / float(s.height) * 2 : 0;
  const glm::vec3 local(ndcX * depth * tanHalf * Aspect(), ndcY * depth * tanHalf, depth);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 origin = transform().position();
  // At depth 1 the point can't coincide with the origin, so there is a direction to normalize.
  return {origin, glm::normalize(ScreenToWorld(screen, 1) - origin)};
}

float Camera::UnitsPerPixel(float depth) const {
  const Screen& s = world().screen;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Height of the view at that depth shared among the pixels: a 90 degree field at depth 10 spans
  // 20 units, so 1000 pixels give 0.02 each.
  return s.height > 0 ? 2 * depth * tanHalf / float(s.height) : 0;
}

Camera* Camera::Main(const World& world) {
  // Asked for by every UI rect placed on a camera's canvas, so the usual case of one camera skips the scene walk.
  if (const RenderSystem* render = world.GetSystem<RenderSystem>())
    if (Camera* only = render->onlyLiveCamera()) return only;
  // Takes the first live camera found, or null when none is live.
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::Describe(nlohmann::json& out) const { out["fieldOfView"] = fieldOfView; }

}  // namespace engine
