#pragma once
// The battle scene's help panels: each a paged panel of authored pages (title, picture, text, page number) with
// previous and next arrows and an okay button on the last page that closes the panel and lets the battle go on.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/tutorial/HelpPages.h"
#include "game/tutorial/GuideManager.h"

namespace game {

// One paged panel in `parent` at `box` (x, y, width, height), authored hidden. Its okay button hides it and calls
// the guide's GuideFalse.
engine::GameObject& BuildPagedHelpPanel(engine::World& world, engine::GameObject& parent, std::string name,
                                        glm::vec4 box, const std::vector<HelpPage>& pages, GuideManager& guide);

// The retry, boss and tip panels from data/help.json, wired into the scene's GameManager; throws engine::LoadError
// on bad pages.
void BuildHelpPanels(BattleSceneParts& parts, GuideManager& guide);

}  // namespace game
