#pragma once
// Shakes the battle camera around its rest position; a new shake replaces a running one.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  static inline engine::Handle<CameraShake> instance;

  engine::Handle<engine::Camera> mainCamera;
  glm::vec3 originalCameraPos{0, 0, 0};
  float defaultShakeRange = 0.5f;
  float defaultDuration = 0.1f;

  void Shake(float intensity, float duration);
  void Shake() { Shake(defaultShakeRange, defaultDuration); }

  void OnCreate() override;

 private:
  engine::Routine ShakeRoutine(float intensity, float duration);
};

}  // namespace game
