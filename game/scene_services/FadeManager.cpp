/*
 * Fades the cover image by changing its alpha over time. Each public fade stops the routines in
 * progress before starting its own, so two never write the alpha at once. OnCreate begins with a
 * reveal.
 */
#include "game/scene_services/FadeManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void FadeManager::OnCreate() {
  instance = this;
  if (!fadeImage) engine::log::Error("FadeManager on '{}' has no fade image; nothing will fade", gameObject().name());
  FadeOut();
}

void FadeManager::FadeIn() {
  StopAllRoutines();
  StartRoutine(FadeRoutine(0, 1));
}

void FadeManager::FadeOut() {
  StopAllRoutines();
  StartRoutine(FadeRoutine(1, 0));
}

void FadeManager::FadeInOut(float waitTime) {
  StopAllRoutines();
  StartRoutine(FadeInOutRoutine(waitTime));
}

void FadeManager::SetAlpha(float alpha) {
  if (engine::Image* image = fadeImage.get()) image->SetAlpha(alpha);
}

engine::Routine FadeManager::FadeRoutine(float from, float to) {
  float timer = 0;
  while (timer < fadeDuration) {
    timer += time().delta;
    // The clamp stops a long last frame from overshooting: with a duration of 1, a timer of 1.2
    // gives 1. A duration of 0 skips the loop, so nothing divides by it.
    SetAlpha(from + (to - from) * std::clamp(timer / fadeDuration, 0.f, 1.f));
    co_await engine::NextFrame{};
  }
  // Exactly the end value, whatever the last frame's step left.
  SetAlpha(to);
}

engine::Routine FadeManager::FadeInOutRoutine(float waitTime) {
  co_await FadeRoutine(0, 1);
  co_await engine::WaitSeconds{waitTime};
  co_await FadeRoutine(1, 0);
}

}  // namespace game
