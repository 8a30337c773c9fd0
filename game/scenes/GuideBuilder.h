#pragma once
#include "game/scenes/BattleSceneParts.h"
#include "game/tutorial/GuideTable.h"
#include "game/tutorial/GuideManager.h"

namespace game {

// The first-run guide's highlights, message box, continue button and input blocker over the whole scene, and its
// steps from the authored table.
void BuildGuide(BattleSceneParts& parts, GuideManager& guide, const GuideTable& table);

}  // namespace game
