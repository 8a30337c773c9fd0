#pragma once
// The first-run guide's part of the battle scene.
#include "game/scenes/BattleSceneParts.h"

namespace game {

class GuideManager;
struct GuideTable;

// The guide's highlights, message box, continue button and input blocker over the whole scene, and its steps from
// the authored table.
void BuildGuide(BattleSceneParts& parts, GuideManager& guide, const GuideTable& table);

}  // namespace game
