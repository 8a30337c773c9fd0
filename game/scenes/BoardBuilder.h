#pragma once
// The merge board in the lower part of the battle scene.
#include "game/scenes/BattleSceneParts.h"

namespace game {

// The slot bar with its equipment slots, the merge field and the boss merge field, the board manager with the
// authored item table, the drop-to-use hint, the spawn button, the sort and auto-merge buttons, the item count, the
// board's notices and the item info panel.
void BuildBoard(BattleSceneParts& parts);

}  // namespace game
