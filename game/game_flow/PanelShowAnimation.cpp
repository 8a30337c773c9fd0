/*
 * Restarts a panel's entrance whenever it is enabled, running its tweens and its optional hide
 * timer in real time.
 */
#include "game/game_flow/PanelShowAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void PanelShowAnimation::OnEnabled() {
  // A HideLater still waiting from an earlier showing would close this one early: with 3 seconds
  // to show, a replay after 2 would vanish 1 second later.
  StopAllRoutines();
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(glm::vec3(startScale));
  // Real time: at triple speed a panel still reads.
  engine::Tweens::Scale(transform(), 1.f, popSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Handle<PanelShowAnimation>(this)] {
        PanelShowAnimation* panel = self.get();
        // The pulse starts only once the pop is done, so the two never scale the panel together.
        if (!panel || !panel->pulse) return;
        engine::Tweens::Scale(panel->transform(), 1.08f, 0.3f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
      });
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    engine::Tweens::Kill(*group);
    group->alpha = 0;
    engine::Tweens::Fade(*group, 1, fadeSeconds).SetUpdate(true);
  }
  if (showSeconds > 0) StartRoutine(HideLater());
}

engine::Routine PanelShowAnimation::HideLater() {
  co_await engine::WaitRealSeconds{showSeconds};
  gameObject().SetActive(false);
}

}  // namespace game
