/*
 * Watches the slider each frame and clears or restores its handle rect as the value crosses
 * kDetachAt.
 */
#include "game/scene_services/HpSliderUI.h"

namespace game {

void HpSliderUI::OnCreate() {
  if (engine::GameObject* handle = hpSliderHandle.get())
    cachedHandleRect = engine::RectTransform::Of(*handle);
  else if (engine::Slider* slider = hpSlider.get())
    cachedHandleRect = slider->handleRect;
}

void HpSliderUI::OnFrame() {
  engine::Slider* slider = hpSlider.get();
  if (!slider) return;
  // isDetached limits the work to the frame of the crossing; a value exactly at the threshold
  // counts as low.
  if (slider->value() <= kDetachAt && !isDetached) {
    slider->handleRect = {};
    isDetached = true;
  } else if (slider->value() > kDetachAt && isDetached) {
    if (cachedHandleRect) slider->handleRect = cachedHandleRect;
    isDetached = false;
  }
}

}  // namespace game
