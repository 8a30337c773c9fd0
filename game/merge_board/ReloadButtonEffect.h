#pragma once
// The spawn button's press feedback: it shrinks a little while pressed, when a purchase could go ahead, and its
// reload picture spins until the release.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class ReloadButtonEffect : public engine::Component, public engine::PressHandler, public engine::ReleaseHandler {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kScaleSeconds = 0.1f;
  static constexpr float kSpinSeconds = 0.5f;  // one turn

  engine::Handle<engine::GameObject> reloadImage;  // optional
  engine::Tween rotateTween;
  engine::Tween scaleTween;
  glm::vec3 originalScale{1, 1, 1};

  void OnCreate() override;
  void OnPress(engine::PointerEventData& data) override;
  void OnRelease(engine::PointerEventData& data) override;
};

}  // namespace game
