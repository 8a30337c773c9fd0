#pragma once
// Stage and round progression.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/game_flow/RoundData.h"

namespace game {

class StageManager : public engine::Component {
 public:
  static inline engine::Handle<StageManager> instance;

  engine::Handle<EnemyFactory> factory;
  std::vector<RoundData> stageDataList;  // entry s - 1 is stage s
  int currentStage = 1;
  int currentRound = 1;
  // The running wave; the round ends when it is empty.
  std::vector<engine::Handle<Enemy>> spawnedEnemies;
  // Every enemy a wave created that has not died (destroyed ones stay until their death handler, which never
  // comes, so readers skip entries whose object is gone): the bomb's targets.
  std::vector<engine::Handle<Enemy>> enemys;

  // The stage asset every reader takes: past the last one the last one serves.
  const RoundData& CurrentStageAsset() const;

  // The turret fell: the running wave is dropped, its enemies destroyed without their death handlers.
  void PreviousRound();

  void OnCreate() override;
};

}  // namespace game
