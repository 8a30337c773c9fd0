/*
 * Starts two tweens at creation, a relative move and a fade that cover the same span.
 */
#include "game/battle/GoldPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void GoldPopup::OnCreate() {
  if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject()))
    engine::Tweens::AnchoredMove(*rect, glm::vec2(0, rise), seconds).SetRelative().SetEase(engine::Ease::OutCubic);
  // By default the fade waits 0.55 s and runs 0.35 s, ending with the rise.
  for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true))
    engine::Tweens::Fade(*graphic, 0, seconds - fadeAfter).SetDelay(fadeAfter);
}

}  // namespace game
