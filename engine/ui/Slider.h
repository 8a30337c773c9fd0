#pragma once
// A value between a minimum and a maximum, shown by a fill rect stretched from the left and a handle rect at the
// value's place (either may be left out). Pressing or dragging on it sets the value under the pointer, left to
// right. onValueChanged is raised only by a real change made through SetValue (or the pointer).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider final : public Component, public PressHandler, public DragMoveHandler {
 public:
  Event<float> onValueChanged;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  bool interactable = true;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // These clamp the value again, raising onValueChanged when that changes it.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool IsInteractable() const;

  void OnCreate() override { ShowValue(); }
  void OnPress(PointerEventData& data) override;
  void OnDragMove(PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void ShowValue();
  void SetFromPointer(glm::vec2 screen);
  // The rect the value runs along: the handle's or fill's parent, else the slider's own.
  RectTransform* TrackRect() const;

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine
