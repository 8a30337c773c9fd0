#include "game/game_flow/StageManager.h"

#include <algorithm>
#include <cassert>

namespace game {

void StageManager::OnCreate() { instance = this; }

const RoundData& StageManager::CurrentStageAsset() const {
  assert(!stageDataList.empty() && "the stage list is validated to hold stages");
  return stageDataList[size_t(std::clamp(currentStage - 1, 0, int(stageDataList.size()) - 1))];
}

}  // namespace game
