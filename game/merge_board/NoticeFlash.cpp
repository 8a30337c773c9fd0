/*
 * Each time the notice is enabled, any earlier timer and tween are dropped before it grows from
 * popScale to full size and its hiding is timed anew.
 */
#include "game/merge_board/NoticeFlash.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void NoticeFlash::OnEnabled() {
  StopAllRoutines();
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(glm::vec3(popScale));
  engine::Tweens::Scale(transform(), 1.f, 0.25f).SetEase(engine::Ease::OutBack);
  StartRoutine(HideLater());
}

engine::Routine NoticeFlash::HideLater() {
  co_await engine::WaitRealSeconds{showSeconds};
  gameObject().SetActive(false);
}

}  // namespace game
