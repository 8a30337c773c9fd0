#pragma once
// The stage flow's objects in the battle scene: chapter text, round slider and boss icon, the clear, next, fail
// and warning panels, the retry button, the item chance panel and its button, the stage-gated slots and the
// auto-merge lock.
#include "game/scenes/BattleSceneParts.h"

namespace game {

// Wires what it makes into the scene's StageManager; the board must be built already (the lock covers its
// auto-merge button, the slots sit in its slot bar).
void BuildStageHud(BattleSceneParts& parts);

}  // namespace game
