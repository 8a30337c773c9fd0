#pragma once
// Lets a health bar's handle go when the bar runs low, and takes it back when it fills again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace game {

class HpSliderUI : public engine::Component {
 public:
  static constexpr float kDetachAt = 0.32f;

  engine::Handle<engine::Slider> hpSlider;
  engine::Handle<engine::GameObject> hpSliderHandle;
  engine::Handle<engine::RectTransform> cachedHandleRect;
  bool isDetached = false;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
