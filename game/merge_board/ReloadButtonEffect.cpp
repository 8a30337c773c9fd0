/*
 * Shrinks the button and spins its picture on a press, then undoes the shrink and stops the spin
 * on release. Both scale targets come from the size stored at creation, so quick repeated presses
 * do not add up.
 */
#include "game/merge_board/ReloadButtonEffect.h"

#include "engine/tween/Tweens.h"
#include "game/battle/GoldManager.h"
#include "game/merge_board/MergeItemManager.h"

namespace game {

void ReloadButtonEffect::OnCreate() { originalScale = transform().localScale(); }

void ReloadButtonEffect::OnPress(engine::PointerEventData&) {
  // No feedback when the press cannot buy anything.
  const MergeItemManager* manager = MergeItemManager::instance.get();
  // A check whose manager is missing is passed over, and the feedback plays.
  if (manager && int(manager->mergeItemList.size()) >= manager->maxMergeItemCount) return;
  const GoldManager* gold = GoldManager::instance.get();
  if (manager && gold && gold->currentGold < manager->useGold) return;

  scaleTween.Kill();
  scaleTween = engine::Tweens::Scale(transform(), originalScale * kPressedScale, kScaleSeconds)
                   .SetEase(engine::Ease::OutQuad);
  // The spin loops without end until OnRelease kills it; a second press while it is active must
  // not start another on top.
  if (engine::GameObject* picture = reloadImage.get(); picture && !rotateTween.IsActive())
    rotateTween = engine::Tweens::LocalRotate(picture->transform(), {0, 0, -360}, kSpinSeconds,
                                              engine::RotateMode::LocalAxisAdd)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Incremental);
}

void ReloadButtonEffect::OnRelease(engine::PointerEventData&) {
  scaleTween.Kill();
  scaleTween = engine::Tweens::Scale(transform(), originalScale, kScaleSeconds).SetEase(engine::Ease::OutQuad);
  rotateTween.Kill();
  rotateTween = engine::Tween();
}

}  // namespace game
