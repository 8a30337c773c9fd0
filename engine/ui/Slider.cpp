/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and handle. Every
 * setter ends in Set, which constrains, stores, shows and then notifies. A press or drag becomes a
 * fraction of the track's width and takes the same path through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Slider::Constrain(float value) const {
  // The limits may be reversed, and std::clamp needs them in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float v = std::clamp(value, lo, hi);
  // Rounding can leave the range: with limits 0 and 2.5, the value 2.5 rounds to 3 and is brought
  // back to 2.
  if (wholeNumbers_) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::Set(float value, bool notify) {
  const float v = Constrain(value);
  const bool changed = v != value_;
  value_ = v;
  // Shown even when the value is unchanged, since a new limit moves its place: value 5 with the
  // maximum raised from 10 to 20 goes from 0.5 to 0.25, without an event.
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
  min_ = min;
  Set(value_, true);
}
void Slider::SetMaxValue(float max) {
  max_ = max;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

// Equal limits would divide by zero, so they give 0.
float Slider::normalizedValue() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

bool Slider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Slider::ShowValue() {
  const float t = std::clamp(normalizedValue(), 0.f, 1.f);
  // Every enemy's HP bars are set every frame; re-anchoring to the anchors a rect already has would change
  // nothing, and walking up to the canvas for each costs more than all else a bar does.
  auto place = [](RectTransform& rect, float from, float to) {
    if (rect.anchorMin().x != from || rect.anchorMax().x != to)
      rect.SetAnchors({from, rect.anchorMin().y}, {to, rect.anchorMax().y});
  };
  if (RectTransform* fill = fillRect.get()) place(*fill, 0, t);
  if (RectTransform* handle = handleRect.get()) place(*handle, t, t);
}

RectTransform* Slider::TrackRect() const {
  // The parent is measured, not the part itself, because ShowValue moves the part's own anchors
  // with the value.
  for (const auto* part : {&handleRect, &fillRect})
    if (RectTransform* r = part->get())
      if (RectTransform* parent = r->parentRect()) return parent;
  return RectTransform::Of(gameObject());
}

void Slider::SetFromPointer(glm::vec2 screen) {
  if (!IsInteractable()) return;
  RectTransform* track = TrackRect();
  if (!track) return;
  const auto local = track->ScreenToLocal(screen);
  const UiRect r = track->rect();
  if (!local || r.width <= 0) return;
  // With r.x -100 and width 200, a local x of 50 gives 0.75.
  SetNormalizedValue((local->x - r.x) / r.width);
}

void Slider::OnPress(PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDragMove(PointerEventData& data) { SetFromPointer(data.position); }

void Slider::Describe(nlohmann::json& out) const { out["value"] = value_; }

}  // namespace engine
