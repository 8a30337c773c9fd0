#include "game/game_flow/StageManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace game {

void StageManager::OnCreate() { instance = this; }

const RoundData& StageManager::CurrentStageAsset() const {
  assert(!stageDataList.empty() && "the stage list is validated to hold stages");
  return stageDataList[size_t(std::clamp(currentStage - 1, 0, int(stageDataList.size()) - 1))];
}

void StageManager::PreviousRound() {
  for (const auto& handle : spawnedEnemies)
    if (Enemy* enemy = handle.get()) {
      enemy->onDead.RemoveAllListeners();
      world().Destroy(enemy->gameObject());
    }
  spawnedEnemies.clear();
}

}  // namespace game
