#pragma once
// The battle scene's screen cover: a black full-screen image over everything, cleared as the scene opens.
#include "game/scenes/BattleSceneParts.h"

namespace game {

// Call last, so the cover is the canvas's last child and draws over all the other UI.
void BuildFade(BattleSceneParts& parts);

}  // namespace game
