#pragma once
// Whether a wave entry's enemy can ever end its part of the round. An enemy keeps its lane and height and walks
// only in depth, so it comes no nearer to the turret than its sideways offset from the gun: at or past its stop
// distance it never attacks, and past the turret's aim range it is never shot either, and the round never ends.
#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

#include "game/game_flow/StageData.h"

namespace game {

struct WaveReach {
  // The sideways offset of an entry's lane from a gun at `gun` (x and height), with the spawn lift applied.
  static float Offset(const EnemyData& entry, glm::vec2 gun);
  // Indexes of the entries whose enemies can neither reach the turret nor be reached by its aim.
  static std::vector<size_t> Unreachable(const StageData& wave, glm::vec2 gun, float stopDistance, float aimRange);
};

}  // namespace game
