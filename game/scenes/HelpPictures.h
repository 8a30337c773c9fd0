#pragma once
// The little scenes at the top of each help page, put together from the game's own pictures (items, enemies, the
// turret, buttons) so a page shows what its text explains. Named, so the authored pages can pick one.
#include <span>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::help_pictures {

std::span<const std::string_view> Names();
bool IsPicture(std::string_view name);

// Builds the picture `name` as children of `parent`, inside `box` (x, y, width, height in the parent, top-left
// origin); a name that is no picture builds nothing (the loader refuses such names).
void Build(engine::World& world, engine::GameObject& parent, std::string_view name, glm::vec4 box);

}  // namespace game::help_pictures
