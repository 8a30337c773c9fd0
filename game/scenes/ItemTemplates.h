#pragma once
// The board's item templates, one per kind, built from the item table.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/merge_board/ItemTable.h"

namespace game {

// A template with the kind's level-1 picture and ability, its transparency group, contact area, merge hint,
// level-2 border, level label and MAX badge, all wired into its MergeItem.
engine::GameObject& MakeItemTemplate(engine::World& world, const ItemKindEntry& kind, engine::SpriteRef picture);

}  // namespace game
