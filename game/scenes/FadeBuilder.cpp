#include "game/scenes/FadeBuilder.h"

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "game/scene_services/FadeManager.h"
#include "game/scenes/UiKit.h"

namespace game {

void BuildFade(BattleSceneParts& parts) { BuildFadeCover(parts.world, parts.canvas, parts.managers); }

void BuildFadeCover(engine::World& world, engine::GameObject& canvas, engine::GameObject& managers) {
  // Stretched rather than screen-fitted: a cover must hide all of any screen.
  auto& image = ui::Fill(world, "Fade", canvas).gameObject().AddComponent<engine::Image>();
  image.color = engine::Color::Black();
  // The cover stays in the scene once clear; it must never take the pointer from what lies under it.
  image.raycastTarget = false;
  auto& fade = world.CreateObject("FadeManager", &managers).AddComponent<FadeManager>();
  fade.fadeImage = image;
}

}  // namespace game
