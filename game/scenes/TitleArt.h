#pragma once
// The title screen's pictures, painted in code: the night sky over the battle lane, and the loading panel's ring.
// Painted once per world and shared.
#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace game::title_art {

// The full screen behind the title: a deep sky with stars, a glow on the horizon and the lane of the battle field
// running to it in perspective. Painted at half the reference size.
engine::SpriteRef Backdrop(engine::World& world, glm::vec2 size);
// A broken ring that reads as turning while the battle scene loads.
engine::SpriteRef LoadingRing(engine::World& world);
// A soft light behind the logo.
engine::SpriteRef LogoGlow(engine::World& world);

}  // namespace game::title_art
