#include "game/game_flow/WaveReach.h"

#include <glm/geometric.hpp>

#include "game/game_flow/StageManager.h"

namespace game {

float WaveReach::Offset(const EnemyData& entry, glm::vec2 gun) {
  return glm::length(glm::vec2(entry.position.x, entry.position.y + StageManager::kSpawnLift) - gun);
}

std::vector<size_t> WaveReach::Unreachable(const StageData& wave, glm::vec2 gun, float stopDistance, float aimRange) {
  std::vector<size_t> out;
  for (size_t i = 0; i < wave.enemies.size(); ++i) {
    const float offset = Offset(wave.enemies[i], gun);
    // The aim takes enemies at exactly its range; the walk stops only inside the stop distance.
    if (offset >= stopDistance && offset > aimRange) out.push_back(i);
  }
  return out;
}

}  // namespace game
