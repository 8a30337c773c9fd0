/*
 * Drives the campaign as a loop of waves. LoadStage prepares a stage and LoadEnemiesFromJson
 * starts the spawn routine, whose enemies report their deaths to HandleEnemyDie; once the wave is
 * empty, that method repeats the locked round, starts the next one or schedules the next stage.
 * PreviousRound and RetryStage enter the same loop after a fall. They share currentStage,
 * currentRound, lockedRound and spawnedEnemies, and the counters must be set before a wave is
 * loaded, because the spawn routine takes its factors from them.
 */
#include "game/game_flow/StageManager.h"

#include <algorithm>
#include <cassert>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/WaveReach.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/Reach.h"
#include "game/shared/SetShown.h"

namespace game {

namespace {

// glm's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

// Off and on again, so a panel's show animation plays anew.
void Replay(const engine::Handle<engine::GameObject>& object) {
  SetShown(object, false);
  SetShown(object, true);
}

// The bare name a savepath gives a wave file, as the log lines print it.
std::string WaveName(const std::string& savePath) { return StageData::ResourceName(savePath).substr(7); }

}  // namespace

void StageManager::OnCreate() { instance = this; }

void StageManager::OnFirstFrame() {
  // Reports only: the count is dropped and play starts even when waves are faulty.
  CheckCampaignWaves();
  // Without a save manager these defaults choose the starting stage and round.
  PlayerData data;
  if (SaveManager* save = Reach(SaveManager::instance, "SaveManager")) data = save->Load();
  // The save's reader already keeps these at 1 or more; a stage or round of 0 would index before the first.
  LoadStage(std::max(data.currentStage, 1), std::max(data.currentRound, 1));
  if (engine::Button* button = retryButton.get()) {
    SetShown(retryButtonPanel, false);
    button->onClick.Bind(engine::Handle<StageManager>(this), &StageManager::RetryStage);
  }
}

const RoundData& StageManager::CurrentStageAsset() const {
  assert(!stageDataList.empty() && "the stage list is validated to hold stages");
  return stageDataList[size_t(StageAssetIndex())];
}

// With 10 assets, stage 13 gives clamp(12, 0, 9) = 9, the last one. An empty list would make the
// upper bound -1, below the lower one, which std::clamp does not allow, so callers test for
// emptiness first.
int StageManager::StageAssetIndex() const {
  return std::clamp(currentStage - 1, 0, int(stageDataList.size()) - 1);
}

// Both counters are set first, since the asset lookup, the wave and the labels below read them.
void StageManager::LoadStage(int stageNumber, int roundNumber) {
  currentStage = stageNumber;
  currentRound = roundNumber;
  if (stageDataList.empty() || CurrentStageAsset().roundData.empty()) {
    // The stage assets' loader refuses both, so only a scene built by hand gets here.
    engine::log::Error("❌ 스테이지 {0}을(를) 불러올 수 없습니다: 스테이지 또는 라운드 데이터가 없습니다", currentStage);
    return;
  }
  HealTurret();
  const int a = StageAssetIndex();
  const RoundData& asset = CurrentStageAsset();
  // Only the index is clamped: asking for round 7 of 5 loads the fifth wave file while
  // currentRound stays 7 on the label.
  const int r = std::clamp(currentRound - 1, 0, int(asset.roundData.size()) - 1);

  if (engine::Image* icon = bossIcon.get())
    icon->sprite = currentStage % 5 == 0 ? bossIconSprite : mediumBossIconSprite;
  // These three are set both ways at each load, but slots 4 and 3 below are only switched on, so a
  // lower stage does not hide them here.
  SetShown(skillSlot6, currentStage > 14);
  SetShown(skillSlot5, currentStage > 10);
  SetShown(autoLock, currentStage <= 10);
  if (currentStage > 6) SetShown(skillSlot4, true);
  if (currentStage > 3) SetShown(skillSlot3, true);
  engine::log::Info("[스테이지 {0}] 데이터 기반: {1} 스테이지, 라운드 {2}", currentStage, a + 1, r + 1);

  // Must precede the new wave: enemies left in spawnedEnemies would have to die too before the
  // round could end.
  DropRunningWave();
  if (engine::Slider* slider = stageProgressSlider.get()) {
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // UpdateStageUI below starts its slide from the current value, so resetting here makes the bar
    // fill from empty.
    slider->SetValue(0);
  }
  LoadEnemiesFromJson(asset.roundData[size_t(r)].savepath);
  UpdateStageUI();
  UpdateItemProbabilityUI();
  UpdateMaxLevelInfoUI();
  // Stages beyond the last asset: with 10 assets, stage 12 gives a = 9 and n = 2.
  const int n = currentStage - (a + 1);
  if (n > 0) engine::log::Info("💥 [무한 모드] 마지막 스테이지 이후 {0}단계 누적 강화 진행 중!", n);

  if (MergeItemManager* board = MergeItemManager::instance.get()) {
    // A copy: a level cap change may touch the list.
    const auto items = board->mergeItemList;
    for (const auto& handle : items)
      if (MergeItem* item = handle.get()) item->CheckMaxLevelUI();
  }
}

void StageManager::LoadEnemiesFromJson(const std::string& savePath) {
  const std::string resource = StageData::ResourceName(savePath);
  const std::string name = WaveName(savePath);
  const auto* storage = world().GetSystem<engine::StorageSystem>();
  // A world without a storage system is treated like a missing file: a warning and no wave.
  const auto text = storage ? storage->textResources().Load(resource) : std::nullopt;
  if (!text) {
    engine::log::Warning("Resources에서 스테이지 데이터를 찾을 수 없습니다: {}", name);
    return;
  }
  std::string error;
  auto stage = StageData::FromText(*text, resource, &error);
  if (!stage) {
    // Runs inside an enemy's death step too: a broken wave file costs the round its wave, never the game.
    engine::log::Warning("Resources의 스테이지 데이터를 읽을 수 없어 웨이브를 건너뜁니다: {} ({})", name, error);
    return;
  }
  // Only warns; the wave starts regardless. It has to run before the next line moves the entries
  // away.
  WarnUnreachableEntries(resource, *stage);
  StartRoutine(SpawnEnemiesWithEffect(std::move(stage->enemies)));
  engine::log::Info("Resources에서 {}.json 로드 완료", name);
}

// The entries come by value because the routine outlives the caller's local wave across its waits.
engine::Routine StageManager::SpawnEnemiesWithEffect(std::vector<EnemyData> entries) {
  if (GameManager* game = GameManager::instance.get()) game->HideBossShield();
  std::vector<glm::vec3> spawnPositions;
  spawnPositions.reserve(entries.size());
  if (stageDataList.empty() || CurrentStageAsset().roundData.empty()) co_return;
  // Copied, and the factors below are computed before the first wait, so later changes to the
  // stage or round do not alter this wave's strength.
  const RoundStatData roundStat = RoundEntry(currentRound);
  const int extra = currentStage - int(stageDataList.size());
  // With 10 assets, stage 12 gives extra = 2: HP times 1 + 0.1 * 2 = 1.2 and attack times 1 + 0.7
  // * 2 = 2.4. Up to stage 10 both stay 1.
  const float extraHpMultiplier = extra >= 1 ? 1 + kInfiniteHpStep * float(extra) : 1.f;
  const float extraAttackMultiplier = extra >= 1 ? 1 + kInfiniteAttackStep * float(extra) : 1.f;
  // Integer division drops the remainder: 100 gold over 3 entries gives 33 each. A share of 0 is
  // raised to 1, and the empty test prevents division by zero.
  const int goldPerEnemy = entries.empty() ? 0 : std::max(1, roundStat.monsterGold / int(entries.size()));

  co_await engine::WaitSeconds{kWaveStartDelay};
  // First pass: effects only. Positions are stored by entry index for the second pass, which
  // creates the enemies. An entry at (2, 0) stands at (2, 1.5, 60), a boss there at depth 20.
  // Three ordinary entries take about 1 + 3 * 0.05 + 0.3 = 1.45 seconds before their enemies
  // appear.
  for (const EnemyData& entry : entries) {
    const bool boss = entry.enemyType == EnemyType::Boss1;
    const glm::vec3 p{entry.position.x, entry.position.y + kSpawnLift, boss ? kBossSpawnDepth : kSpawnDepth};
    spawnPositions.push_back(p);
    if (boss) {
      Replay(warningPanel);
      PlaySound("경고음");
      if (GameManager* game = GameManager::instance.get()) game->BGMChange(true);
      // Holds the whole pass, so the effects of later entries wait as well. The game manager is
      // looked up again afterwards because it may have gone meanwhile.
      co_await engine::WaitSeconds{kBossWarningSeconds};
      if (GameManager* game = GameManager::instance.get()) game->BossGuidePanelActive();
    }
    if (boss)
      ObjectPool::SpawnFromPool("BossEnemySpawnEffect", p + glm::vec3(0, -kBossEffectDrop, 0), kIdentity);
    else
      ObjectPool::SpawnFromPool("EnemySpawnEffect", p, kIdentity);
    co_await engine::WaitSeconds{kEffectInterval};
  }
  co_await engine::WaitSeconds{kEnemiesAfterEffects};

  EnemyFactory* maker = factory.get();
  if (!maker && !entries.empty()) engine::log::Error("❌ StageManager.factory 가 없어 웨이브의 적을 만들 수 없습니다");
  // Without a factory the loop does not run, so spawnedEnemies gains nothing from this wave.
  for (size_t i = 0; maker && i < entries.size(); ++i) {
    Enemy* enemy = maker->CreateEnemy(entries[i].enemyType, spawnPositions[i], kIdentity);
    // An entry that yields no enemy joins neither list, so it cannot keep the round open.
    if (!enemy) continue;
    enemy->maxHp = enemy->maxHp * (roundStat.monsterHpMultiplier * extraHpMultiplier);
    // Set after maxHp is scaled, so the enemy starts at full health.
    enemy->currentHp = enemy->maxHp;
    enemy->attackPower = enemy->attackPower * (roundStat.monsterMultiplier * extraAttackMultiplier);
    enemy->goldReward = goldPerEnemy;
    const engine::Handle<Enemy> handle(enemy);
    enemys.push_back(handle);
    spawnedEnemies.push_back(handle);
    // Captures handles instead of pointers, because either object may be gone when the event
    // fires. The enemy leaves `enemys` before HandleEnemyDie runs, since that call can already
    // start the next wave.
    enemy->onDead.AddListener([self = engine::Handle<StageManager>(this), handle] {
      StageManager* stage = self.get();
      Enemy* dying = handle.get();
      if (!stage || !dying) return;
      std::erase(stage->enemys, handle);
      stage->HandleEnemyDie(*dying);
    });
  }
  engine::log::Info("웨이브 {0} 생성 완료 (무한보정 HP x{1:.2f}, 공격력 x{2:.2f})", currentRound, extraHpMultiplier,
                    extraAttackMultiplier);
}

void StageManager::HandleEnemyDie(Enemy& enemy) {
  std::erase(spawnedEnemies, engine::Handle<Enemy>(&enemy));
  // Deaths before the last one end here; the last one decides what plays next.
  if (!spawnedEnemies.empty()) return;
  if (stageDataList.empty() || CurrentStageAsset().roundData.empty()) {
    engine::log::Error("❌ 스테이지 {0}의 라운드를 마칠 수 없습니다: 스테이지 또는 라운드 데이터가 없습니다", currentStage);
    return;
  }
  const RoundData& asset = CurrentStageAsset();
  // Must come before the last-round test. In a stage of one round locked at 1, that test would
  // also hold and clear the stage instead of repeating the round.
  if (lockedRound >= 1 && currentRound == lockedRound) {
    SavePlayerData();
    LoadEnemiesFromJson(asset.Round(lockedRound).savepath);
    UpdateStageUI();
    return;
  }
  // Uses >= because RetryStage can raise currentRound past the last round.
  if (currentRound >= int(asset.roundData.size())) {
    // No save here: the file keeps the last round until the next stage's first round is cleared.
    engine::log::Info("스테이지 {0} 클리어!", currentStage);
    SetShown(clearPanel, true);
    PlaySound("클리어");
    StartRoutine(DelayNextStageLoad());
    return;
  }
  Replay(nextPanel);
  PlaySound("클리어");
  // Raised before the load and the label update, which both use the new number.
  currentRound += 1;
  SavePlayerData();
  LoadEnemiesFromJson(asset.Round(currentRound).savepath);
  UpdateStageUI();
}

engine::Routine StageManager::DelayNextStageLoad() {
  co_await engine::WaitSeconds{kNextStageDelay};
  GoToNextStage();
}

// LoadStage keeps the stage number as given, even past the last asset, which is how infinite mode
// goes on.
void StageManager::GoToNextStage() {
  SetShown(clearPanel, false);
  currentStage += 1;
  LoadStage(currentStage, 1);
}

void StageManager::PreviousRound() {
  SetShown(failPanel, true);
  PlaySound("라운드실패");
  // Started before the data checks below, so the retry button appears even when they return early.
  StartRoutine(Cor_RetryBtnActive());
  // A fall in round 3 locks round 2; a fall in round 1 locks round 1 again.
  currentRound = std::max(currentRound - 1, 1);
  lockedRound = currentRound;
  for (const auto& handle : spawnedEnemies)
    if (Enemy* enemy = handle.get()) {
      // Listeners go before the object is destroyed, so a late death event cannot reach
      // HandleEnemyDie and count as a clear.
      enemy->onDead.RemoveAllListeners();
      world().Destroy(enemy->gameObject());
    }
  spawnedEnemies.clear();
  if (stageDataList.empty()) {
    engine::log::Error("⚠️ stageDataList가 비어 있습니다. 스테이지 데이터를 로드할 수 없습니다!");
    return;
  }
  if (CurrentStageAsset().roundData.empty()) {
    engine::log::Warning("⚠️ 스테이지 {0}에 라운드 데이터가 없습니다.", currentStage);
    return;
  }
  SavePlayerData();
  StartRoutine(LoadPreviousRoundDelayed());
  engine::log::Info("실패! {0}-{1} 라운드로 고정 반복 시작 (딜레이 후 스폰)", currentStage, currentRound);
}

engine::Routine StageManager::LoadPreviousRoundDelayed() {
  co_await engine::WaitSeconds{kReplayDelay};
  // Checked again after the wait, because the stage may have changed since PreviousRound tested
  // it. The round is also read only now.
  if (stageDataList.empty() || CurrentStageAsset().roundData.empty()) {
    engine::log::Warning("⚠️ 스테이지 {0}의 라운드 데이터가 비어 있습니다!", currentStage);
    co_return;
  }
  const std::string savepath = RoundEntry(currentRound).savepath;
  if (savepath.empty()) {
    engine::log::Warning("⚠️ 스테이지 {0}-{1}의 savepath가 비어 있습니다!", currentStage, currentRound);
    co_return;
  }
  LoadEnemiesFromJson(savepath);
  UpdateStageUI();
  SavePlayerData();
}

engine::Routine StageManager::Cor_RetryBtnActive() {
  co_await engine::WaitSeconds{kRetryButtonDelay};
  SetShown(retryButtonPanel, true);
}

void StageManager::RetryStage() {
  engine::log::Info("다시 도전 버튼 클릭 — 다음 라운드 도전 가능!");
  HealTurret();
  SetShown(failPanel, false);
  SetShown(retryButtonPanel, false);
  DropRunningWave();
  // Cleared before the new wave starts, so that clearing it moves on instead of repeating.
  lockedRound = 0;
  // After a fall in round 3 the lock is at 2, so this returns to 3. In a stage of one round the
  // lock is at 1 and this gives 2, past the last round.
  currentRound += 1;
  if (stageDataList.empty() || CurrentStageAsset().roundData.empty()) {
    engine::log::Error("❌ 스테이지 {0}의 다음 라운드를 불러올 수 없습니다: 스테이지 또는 라운드 데이터가 없습니다",
                       currentStage);
    return;
  }
  // No stage-clear test: past the last round its wave plays under the higher number, and its clear ends the stage.
  LoadEnemiesFromJson(RoundEntry(currentRound).savepath);
  UpdateStageUI();
  SavePlayerData();
}

void StageManager::UpdateStageUI() {
  if (engine::Text* text = Reach(currentStageText, "StageManager.currentStageText"))
    text->text = fmt::format("CHAPTER {0}-{1}", currentStage, currentRound);
  if (stageProgressSlider) {
    // Round 3 takes index 2, the mark 0.58; round 7 is clamped to index 4, the mark 1.0.
    const float target = kRoundSliderMarks[size_t(std::clamp(currentRound - 1, 0, int(kRoundSliderMarks.size()) - 1))];
    // Ends a slide still under way; otherwise two routines would write different values to the
    // same slider.
    StopRoutine(sliderRoutine_);
    sliderRoutine_ = StartRoutine(SmoothSliderUpdate(target, kSliderSeconds));
  }
}

engine::Routine StageManager::SmoothSliderUpdate(float target, float duration) {
  engine::Slider* slider = stageProgressSlider.get();
  if (!slider) co_return;
  const float start = slider->value();
  float elapsed = 0;
  // Moves linearly from the value found at the start: from 0.162 to 0.37, half the duration gives
  // 0.266. The slider is fetched anew each frame since it may vanish between frames, and the clamp
  // stops a long frame from overshooting.
  while (elapsed < duration) {
    elapsed += time().delta;
    if (engine::Slider* s = stageProgressSlider.get())
      s->SetValue(start + (target - start) * std::clamp(elapsed / duration, 0.f, 1.f));
    co_await engine::NextFrame{};
  }
  // With a duration of 0 the loop, and its division, is skipped and this line alone sets the
  // target.
  if (engine::Slider* s = stageProgressSlider.get()) s->SetValue(target);
}

int StageManager::CheckCampaignWaves() const {
  // Kinds whose template object exists. Without a factory the set stays empty, so every readable
  // wave is reported as well.
  std::set<EnemyType> makeable;
  if (const EnemyFactory* maker = factory.get())
    for (const auto& entry : maker->enemyTemplates)
      if (entry.templateObject) makeable.insert(entry.type);
  const auto* storage = world().GetSystem<engine::StorageSystem>();
  int faults = 0;
  for (size_t s = 0; s < stageDataList.size(); ++s)
    for (size_t r = 0; r < stageDataList[s].roundData.size(); ++r) {
      const std::string& savepath = stageDataList[s].roundData[r].savepath;
      const std::string resource = StageData::ResourceName(savepath);
      const auto text = storage ? storage->textResources().Load(resource) : std::nullopt;
      std::string problem;
      if (!text) {
        problem = "웨이브 파일이 없습니다";
      } else if (auto wave = StageData::FromText(*text, resource, &problem); !wave) {
        // The right side still holds FromText's reason, which is kept behind the general message.
        problem = "웨이브 파일을 읽을 수 없습니다: " + problem;
      } else if (std::none_of(wave->enemies.begin(), wave->enemies.end(),
                              [&](const EnemyData& e) { return makeable.contains(e.enemyType); })) {
        problem = "만들 수 있는 적이 하나도 없어 라운드가 끝나지 않습니다";
      }
      if (problem.empty()) continue;
      ++faults;
      engine::log::Error("❌ 스테이지 {0}-{1} (savepath \"{2}\", {3}): {4}", s + 1, r + 1, savepath, resource, problem);
    }
  return faults;
}

void StageManager::WarnUnreachableEntries(const std::string& resource, const StageData& wave) const {
  const GameManager* game = GameManager::instance.get();
  const Player* turret = game ? game->playerScript.get() : nullptr;
  // Without a turret there is no position or range to measure against, so the test is skipped.
  if (!turret) return;
  const glm::vec3 gun = turret->transform().position();
  // The kinds' stop distances; the farthest is the kindest test.
  float stopDistance = 0;
  if (const EnemyFactory* maker = factory.get())
    for (const auto& entry : maker->enemyTemplates)
      if (const engine::GameObject* object = entry.templateObject.get())
        if (const Enemy* enemy = object->GetComponent<Enemy>())
          stopDistance = std::max(stopDistance, enemy->stopDistance());
  // One stop distance serves the whole wave: with templates stopping at 5 and 8, every entry is
  // tested with 8.
  for (size_t i : WaveReach::Unreachable(wave, {gun.x, gun.y}, stopDistance, turret->searchRange())) {
    const EnemyData& entry = wave.enemies[i];
    engine::log::Warning("⚠️ {0}: enemies[{1}] ({2}, {3}): 포탑에서 옆으로 {4:.1f} 떨어져 닿지도 맞지도 않으므로 라운드가 "
                         "끝나지 않습니다 (멈추는 거리 {5}, 조준 거리 {6})",
                         resource, i, entry.position.x, entry.position.y, WaveReach::Offset(entry, {gun.x, gun.y}),
                         stopDistance, turret->searchRange());
  }
}

// Clears spawnedEnemies but leaves `enemys` alone, so handles to destroyed enemies remain there.
void StageManager::DropRunningWave() {
  for (const auto& handle : spawnedEnemies)
    if (Enemy* enemy = handle.get()) world().Destroy(enemy->gameObject());
  spawnedEnemies.clear();
}

// Called at a stage load and at a retry but not by HandleEnemyDie, so moving to the next round
// does not heal here.
void StageManager::HealTurret() {
  GameManager* game = Reach(GameManager::instance, "GameManager");
  Player* turret = game ? game->playerScript.get() : nullptr;
  if (!turret) return;
  turret->currentHp = turret->maxHp;
  turret->StatUIUpdate();
}

void StageManager::SavePlayerData() {
  if (SaveManager* save = Reach(SaveManager::instance, "SaveManager")) save->SavePlayerData();
}

void StageManager::PlaySound(const char* soundName) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), soundName, 1, 1);
}

}  // namespace game
