#pragma once
// The merge board's panels, buttons and icons, painted in code at their own proportions (a stretched rounded tile
// would bulge on a wide panel). Large panels are painted at half their reference size: that is one sprite pixel
// per screen pixel in the default window. Each picture is painted once per world and shared.
#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game::board_art {

// The merge field with faint cells; red while the board is full.
engine::SpriteRef Field(engine::World& world, glm::vec2 size, bool full);
engine::SpriteRef BossField(engine::World& world, glm::vec2 size);
engine::SpriteRef SlotBar(engine::World& world, glm::vec2 size);
// A raised button in the colours given, lit from above.
engine::SpriteRef Button(engine::World& world, glm::vec2 size, engine::Color top, engine::Color bottom);
engine::SpriteRef Pill(engine::World& world, glm::vec2 size);
engine::SpriteRef InfoPanel(engine::World& world, glm::vec2 size);
engine::SpriteRef Banner(engine::World& world, glm::vec2 size, engine::Color top, engine::Color bottom);
engine::SpriteRef UseHint(engine::World& world, glm::vec2 size);

engine::SpriteRef ReloadIcon(engine::World& world);
engine::SpriteRef ArrangeIcon(engine::World& world);
engine::SpriteRef AutoMergeIcon(engine::World& world);
engine::SpriteRef PlusIcon(engine::World& world);
// A closed padlock: what is not offered yet.
engine::SpriteRef LockIcon(engine::World& world);

}  // namespace game::board_art
