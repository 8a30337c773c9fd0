#pragma once
// Every picture of the game is painted in code; this is where the scenes get them.
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game::art {

engine::SpriteRef Coin();
engine::SpriteRef Spark();
// A rounded tile for panels and buttons, tinted by the image colour; drawn nine-sliced so its corners keep their
// radius on panels of any size.
engine::SpriteRef Tile();
inline constexpr float kTileCorner = 24;  // sprite pixels = canvas units
// The three merge bullet looks.
engine::SpriteRef Bullet(int variant);
engine::SpriteRef Turret();
engine::SpriteRef Shield();
engine::SpriteRef Sword();
engine::SpriteRef Heart();
// The settings button's icon.
engine::SpriteRef Gear();
engine::SpriteRef Switch(bool on);

}  // namespace game::art
