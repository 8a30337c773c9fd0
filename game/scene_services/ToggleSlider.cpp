/*
 * Keeps a knob's position and its track's colour in step with one on/off value. The end positions
 * are measured on the first frame, when there is a knob and a track to measure. SetValue raises
 * both events for a real change, then either snaps to the end state or starts an animation that
 * OnFrame advances until its timer runs out. A missing knob or track is skipped while the other
 * still updates.
 */
#include "game/scene_services/ToggleSlider.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::EasingCurve ToggleSlider::SmoothStepCurve() {
  // Both keys have zero slopes, so motion starts and stops gently: t = 0.25 gives 0.1875 - 0.03125
  // = 0.156.
  return engine::EasingCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

void ToggleSlider::OnFirstFrame() {
  engine::RectTransform* knob = handle.get();
  engine::Image* track = background.get();
  if (knob && track && track->rectTransform()) {
    // Half the spare width: a 120 track and a 40 knob give ends at -40 and 40.
    const float travel = (track->rectTransform()->rect().width - knob->rect().width) / 2;
    handleOffPos = {-travel, 0};
    handleOnPos = {travel, 0};
  }
  UpdateVisualInstant();
}

void ToggleSlider::UpdateVisualInstant() {
  if (engine::RectTransform* knob = handle.get()) knob->SetAnchoredPosition(isOn ? handleOnPos : handleOffPos);
  if (engine::Image* track = background.get()) track->color = isOn ? onColor : offColor;
}

void ToggleSlider::SetValue(bool value, bool animate) {
  if (value == isOn) return;
  // Set before the events, so a listener that calls GetValue reads the new value.
  isOn = value;
  onValueChangedBound.Invoke(value);
  if (OnValueChangedEvent.listenerCount() > 0) OnValueChangedEvent.Invoke(value);
  // Tweens of an earlier change would pull the other way; the new ones start from where the knob is now.
  moveTween_.Kill();
  colorTween_.Kill();
  // A switch with no move time has nothing to animate: it snaps rather than divide by the time.
  if (!animate || !(moveDuration > 0)) {
    isMoving = false;
    UpdateVisualInstant();
    return;
  }
  if (engine::RectTransform* knob = handle.get())
    moveTween_ = engine::Tweens::AnchoredMove(*knob, isOn ? handleOnPos : handleOffPos, moveDuration)
                     .SetEase(engine::Ease::OutQuad);
  if (engine::Image* track = background.get())
    colorTween_ = engine::Tweens::Color(*track, isOn ? onColor : offColor, moveDuration).SetEase(engine::Ease::OutQuad);
  moveTimer = 0;
  isMoving = true;
}

void ToggleSlider::OnFrame() {
  if (!isMoving) return;
  moveTimer += time().delta;
  const float t = moveDuration > 0 ? std::clamp(moveTimer / moveDuration, 0.f, 1.f) : 1.f;
  // Holds a curve that overshoots to the two ends.
  const float a = std::clamp(moveCurve.Evaluate(t), 0.f, 1.f);
  const glm::vec2 from = isOn ? handleOffPos : handleOnPos;
  const glm::vec2 to = isOn ? handleOnPos : handleOffPos;
  if (engine::RectTransform* knob = handle.get()) knob->SetAnchoredPosition(from + a * (to - from));
  if (engine::Image* track = background.get())
    track->color = engine::Color::Lerp(isOn ? offColor : onColor, isOn ? onColor : offColor, a);
  // Cleared after the writes, so the last frame is still applied at t = 1.
  if (t >= 1) isMoving = false;
}

}  // namespace game
