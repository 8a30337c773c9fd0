/*
 * Scales each frame's step by elapsed time, keeping the speed independent of frame rate.
 */
#include "game/scene_services/DamageText.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void DamageText::OnFrame() { transform().Translate(transform().up() * moveSpeed * time().delta); }

}  // namespace game
