#pragma once
// Stage and round progression.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/game_flow/RoundData.h"

namespace game {

class StageManager : public engine::Component {
 public:
  static inline engine::Handle<StageManager> instance;

  std::vector<RoundData> stageDataList;  // entry s - 1 is stage s
  int currentStage = 1;
  int currentRound = 1;

  // The stage asset every reader takes: past the last one the last one serves.
  const RoundData& CurrentStageAsset() const;

  void OnCreate() override;
};

}  // namespace game
