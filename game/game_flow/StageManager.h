#pragma once
// Stage and round progression: loads a stage, runs each round's wave (spawn effects, then the enemies with the
// round's factors and, past the last stage asset, the infinite-mode factors), moves on when a wave is cleared,
// falls back a round when the turret falls and moves on again at the retry button. The only writer of the save.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyFactory.h"
#include "game/game_flow/RoundData.h"
#include "game/game_flow/StageData.h"

namespace game {

class StageManager : public engine::Component {
 public:
  // Wave timing, in game seconds.
  static constexpr float kWaveStartDelay = 1;
  static constexpr float kEffectInterval = 0.05f;
  static constexpr float kBossWarningSeconds = 2;
  static constexpr float kEnemiesAfterEffects = 0.3f;
  static constexpr float kNextStageDelay = 2;
  static constexpr float kReplayDelay = 1.5f;
  static constexpr float kRetryButtonDelay = 3;
  static constexpr float kSliderSeconds = 0.5f;
  // Where a wave entry authored at (x, y) stands: lifted to the turret's gun height, at the spawn line (the boss
  // nearer), its effect under the boss's feet.
  static constexpr float kSpawnLift = 1.5f;
  static constexpr float kSpawnDepth = 60;
  static constexpr float kBossSpawnDepth = 20;
  static constexpr float kBossEffectDrop = 4;
  // Past the last stage asset, per stage beyond it.
  static constexpr float kInfiniteHpStep = 0.1f;
  static constexpr float kInfiniteAttackStep = 0.7f;
  // The round slider's mark for rounds 1 to 5; later rounds take the last.
  static constexpr std::array<float, 5> kRoundSliderMarks{0.162f, 0.37f, 0.58f, 0.79f, 1.0f};

  static inline engine::Handle<StageManager> instance;

  engine::Handle<EnemyFactory> factory;
  int currentStage = 1;
  int currentRound = 1;
  std::vector<RoundData> stageDataList;  // entry s - 1 is stage s
  engine::Handle<engine::Text> currentStageText;
  engine::Handle<engine::Slider> stageProgressSlider;
  // The item chance panel: a row per purchasable kind (its weight here, or the first later chapter that offers
  // it, with a lock), and the equipment level cap now and the next different one.
  engine::Handle<engine::GameObject> itemProbabilityPanel;
  engine::Handle<engine::Text> attackPowerProbabilityText;
  engine::Handle<engine::Text> hpProbabilityText;
  engine::Handle<engine::Text> boomProbabilityText;
  engine::Handle<engine::Text> attackSpeedProbabilityText;
  engine::Handle<engine::Text> hpHealProbabilityText;
  engine::Handle<engine::GameObject> attackPowerLockImage;
  engine::Handle<engine::GameObject> hpLockImage;
  engine::Handle<engine::GameObject> boomLockImage;
  engine::Handle<engine::GameObject> attackLockImage;
  engine::Handle<engine::GameObject> hpHealLockImage;
  engine::Handle<engine::Text> infoCurrentMaxLevelText;
  engine::Handle<engine::Text> infoCurrentMaxLevelBtnText;
  engine::Handle<engine::Text> infoNextMaxLevelText;
  engine::Handle<engine::Text> infoNextMaxLevelStageText;
  engine::Handle<engine::GameObject> infoNextMaxLevelStageLockImage;
  engine::Handle<engine::GameObject> clearPanel;  // up from a stage clear until the next stage loads
  engine::Handle<engine::GameObject> nextPanel;   // replayed at every round clear
  engine::Handle<engine::GameObject> failPanel;   // up from a fall until the retry
  engine::Handle<engine::GameObject> warningPanel;
  engine::Handle<engine::Button> retryButton;
  engine::Handle<engine::GameObject> retryButtonPanel;
  engine::Handle<engine::Image> bossIcon;
  engine::SpriteRef bossIconSprite;        // every fifth stage
  engine::SpriteRef mediumBossIconSprite;  // the others
  // Shown from stages 4, 7, 11 and 15; the auto-merge lock goes at stage 11.
  engine::Handle<engine::GameObject> skillSlot3;
  engine::Handle<engine::GameObject> skillSlot4;
  engine::Handle<engine::GameObject> skillSlot5;
  engine::Handle<engine::GameObject> skillSlot6;
  engine::Handle<engine::GameObject> autoLock;
  // The running wave; the round ends when it is empty.
  std::vector<engine::Handle<Enemy>> spawnedEnemies;
  // Every enemy a wave created that has not died (destroyed ones stay until their death handler, which never
  // comes, so readers skip entries whose object is gone): the bomb's targets.
  std::vector<engine::Handle<Enemy>> enemys;
  // After a fall, the round that repeats at every clear until the retry; 0 = none. Not saved.
  int lockedRound = 0;

  // The stage asset every reader takes: past the last one the last one serves.
  const RoundData& CurrentStageAsset() const;

  void LoadStage(int stageNumber, int roundNumber);
  // Reads the round's wave file and starts its wave; a missing or unreadable file starts none.
  void LoadEnemiesFromJson(const std::string& savePath);
  void HandleEnemyDie(Enemy& enemy);
  // The turret fell: the previous round (round 1 itself) is locked and replayed.
  void PreviousRound();
  // The retry button: the lock ends and the next round plays.
  void RetryStage();
  void GoToNextStage();
  void UpdateStageUI();
  // The five item chance rows, for the current stage; at every stage load.
  void UpdateItemProbabilityUI();
  void UpdateItemInfo(MergeItemType type, const engine::Handle<engine::Text>& probabilityText,
                      const engine::Handle<engine::GameObject>& lockImage);
  static float GetItemProbabilityFromStage(const RoundData& stageData, MergeItemType type);
  // The first stage from the current one on (never wrapping) that gives the kind a weight, at its first round.
  bool TryFindFirstUnlockChapter(MergeItemType type, int& stage, int& round) const;
  // The level cap now and the next different one; left as it was past the last stage asset.
  void UpdateMaxLevelInfoUI();
  // The item chance button's binding.
  void ItemProbabilityButtonToggle();

  // Logs an error for every round of the campaign whose wave file is missing, unreadable, or holds no entry
  // that the factory can make: such a round would never end. Returns how many were found.
  int CheckCampaignWaves() const;

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  engine::Routine SpawnEnemiesWithEffect(std::vector<EnemyData> entries);
  engine::Routine DelayNextStageLoad();
  engine::Routine LoadPreviousRoundDelayed();
  engine::Routine Cor_RetryBtnActive();
  engine::Routine SmoothSliderUpdate(float target, float duration);

  const RoundStatData& RoundEntry(int round) const { return CurrentStageAsset().Round(round); }
  int StageAssetIndex() const;
  // Destroys the running wave's enemies without their death handlers and forgets them.
  void DropRunningWave();
  // A wave entry no enemy could walk out of would hold the round for good: say so, naming the file and entry.
  void WarnUnreachableEntries(const std::string& resource, const StageData& wave) const;
  void HealTurret();
  void SavePlayerData();
  void PlaySound(const char* soundName);

  engine::RoutineHandle sliderRoutine_;
};

}  // namespace game
