#pragma once
// An on/off switch: a knob sliding along a coloured track, with a value-changed event for scene bindings and one
// for code.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/tween/EasingCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ToggleSlider : public engine::Component {
 public:
  // Ease-in-out with flat ends: 3t^2 - 2t^3.
  static engine::EasingCurve SmoothStepCurve();

  engine::Handle<engine::RectTransform> handle;
  engine::Handle<engine::Image> background;
  engine::Color onColor{0, 1, 0, 1};
  engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
  float moveDuration = 0.25f;
  engine::EasingCurve moveCurve = SmoothStepCurve();
  engine::Event<bool> onValueChangedBound;  // bound in the scene
  engine::Event<bool> OnValueChangedEvent;  // for code
  bool isOn = false;
  glm::vec2 handleOnPos{0, 0};
  glm::vec2 handleOffPos{0, 0};
  float moveTimer = 0;
  bool isMoving = false;

  // Setting the value it already has does nothing and raises no event.
  void SetValue(bool value, bool animate);
  // The switch's button binding.
  void Toggle() { SetValue(!isOn, true); }
  bool GetValue() const { return isOn; }
  void UpdateVisualInstant();

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Tween moveTween_;
  engine::Tween colorTween_;
};

}  // namespace game
