#pragma once
// The templates the scene's pools copy.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// The template a pool copies, by pool name; throws engine::LoadError for a name the game has no template for.
engine::GameObject& MakePoolTemplate(engine::World& world, const std::string& poolName);

}  // namespace game
