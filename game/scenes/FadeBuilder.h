#pragma once
// A scene's screen cover: a black full-screen image over everything, cleared as the scene opens.
#include "game/scenes/BattleSceneParts.h"

namespace game {

// Call last, so the cover is the canvas's last child and draws over all the other UI.
void BuildFade(BattleSceneParts& parts);
// The same for any scene: the cover on `canvas`, its FadeManager under `managers`.
void BuildFadeCover(engine::World& world, engine::GameObject& canvas, engine::GameObject& managers);

}  // namespace game
