#pragma once
// The pictures of the board's items, painted in code: a frame whose colour and border rise with the level, and the
// kind's icon on it (sword, heart, bomb, potion, cross, shield). Usable items wear a yellow rim, the mark that they
// can be dropped on the battle field. Each picture is painted once per world and shared.
#include <span>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace game::item_art {

// The icon names the item table may use.
std::span<const std::string_view> PictureNames();
bool IsPicture(std::string_view name);

// Levels past the last frame colour keep the last one.
engine::SpriteRef ItemPicture(engine::World& world, std::string_view picture, int level, bool usable);

// Parts of every item template.
engine::SpriteRef MaxBadge(engine::World& world);
engine::SpriteRef LevelBadge(engine::World& world);
engine::SpriteRef NiceBorder(engine::World& world);
engine::SpriteRef MergeHint(engine::World& world);

}  // namespace game::item_art
