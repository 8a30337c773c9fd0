#pragma once
// The battle field's pictures, painted in code: the six enemy kinds, the turret, its aim marker and the marks and
// shadows that make the field readable.
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "game/battle/EnemyTable.h"

namespace game::battle_art {

// An enemy `size` world units tall. Kinds differ in shape first, colour second; the demon stands on its pivot
// (its middle is 2.5 units up, where the turret aims), the others hover on their middle.
engine::SpriteRef Enemy(EnemyLook look, engine::Color body, float size);
// A soft dark blob under an enemy, `width` world units wide.
engine::SpriteRef Shadow(float width);
// The turret: its base on the ground, its pivot at the middle of the dome, where the gun turns.
engine::SpriteRef Turret();
// The same turret blanched, so the red hit tint reads as a flash.
engine::SpriteRef TurretHit();
// The ring shown on the turret's target, in the laser's colours.
engine::SpriteRef AimMarker();
// The bomb's red cross-hair.
engine::SpriteRef BombMark();
// The red charge glow behind the boss while its skill runs, `size` world units across, centred on its pivot.
engine::SpriteRef BossAura(float size);
// A gold pickup: the counter's coin at 0.32 units across.
engine::SpriteRef PickupCoin();

}  // namespace game::battle_art
