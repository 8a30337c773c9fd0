#include "game/scenes/FadeBuilder.h"

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "game/scene_services/FadeManager.h"
#include "game/scenes/UiKit.h"

namespace game {

void BuildFade(BattleSceneParts& parts) {
  auto& image = ui::Fill(parts.world, "Fade", parts.canvas).gameObject().AddComponent<engine::Image>();
  image.color = engine::Color::Black();
  // The cover stays in the scene once clear; it must never take the pointer from what lies under it.
  image.raycastTarget = false;
  auto& fade = parts.world.CreateObject("FadeManager", &parts.managers).AddComponent<FadeManager>();
  fade.fadeImage = image;
}

}  // namespace game
