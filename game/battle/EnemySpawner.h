#pragma once
// Marks where the waves come from in the scene; the stage flow does the spawning.
#include "engine/core/Component.h"

namespace game {

class EnemySpawner : public engine::Component {};

}  // namespace game
