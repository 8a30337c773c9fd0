#pragma once
// Parts of the battle field that the HUD builder hangs on what it makes.
#include "game/battle/EnemyTable.h"
#include "game/battle/GoldManager.h"
#include "game/scenes/BattleSceneParts.h"

namespace game {

// The battle field: ground, turret and what belongs to it.
void BuildBattlefield(BattleSceneParts& parts);
// The "Gold +N" popup template and the anchor it shows under, beside the gold counter.
void BuildGoldPopup(BattleSceneParts& parts, GoldManager& gold);
// An enemy kind's template as the battle field uses it; the stage editor places the same ones.
engine::GameObject& BuildEnemyTemplate(engine::World& world, const EnemyRecord& record);

}  // namespace game
