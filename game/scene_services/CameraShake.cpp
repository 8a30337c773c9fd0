/*
 * Moves the camera to a random x and y offset each frame for a set time, then puts it back. The
 * rest position is read once in OnCreate, and offsets are added to it rather than to the current
 * position, so they never add up.
 */
#include "game/scene_services/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void CameraShake::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  if (engine::Camera* camera = mainCamera.get()) originalCameraPos = camera->transform().position();
}

void CameraShake::Shake(float intensity, float duration) {
  if (!mainCamera) return;
  StopAllRoutines();
  StartRoutine(ShakeRoutine(intensity, duration));
}

engine::Routine CameraShake::ShakeRoutine(float intensity, float duration) {
  float elapsed = 0;
  engine::Camera* camera = mainCamera.get();
  if (!camera) co_return;
  // A shake stopped midway never reached its own final reset.
  camera->transform().SetPosition(originalCameraPos);
  while (elapsed < duration) {
    const float x = random().Range(-intensity, intensity);
    const float y = random().Range(-intensity, intensity);
    // The camera can disappear between frames, so it is fetched again after each wait.
    if (!(camera = mainCamera.get())) co_return;
    camera->transform().SetPosition(originalCameraPos + glm::vec3(x, y, 0));
    elapsed += time().delta;
    co_await engine::NextFrame{};
  }
  if ((camera = mainCamera.get())) camera->transform().SetPosition(originalCameraPos);
}

}  // namespace game
