#pragma once
// The six equipment slots in the board's slot bar.
#include "game/scenes/BattleSceneParts.h"

namespace game {

// Builds "SkillSlot1" to "SkillSlot6" in the slot bar; slots 3 to 6 are authored hidden, each over a lock that
// names the stage it opens at. The slot objects' names are what the save finds them by.
void BuildEquipSlots(BattleSceneParts& parts, engine::GameObject& slotBar);

}  // namespace game
