#pragma once
// The player's turret.
#include "engine/core/Component.h"

namespace game {

class Player : public engine::Component {};

}  // namespace game
