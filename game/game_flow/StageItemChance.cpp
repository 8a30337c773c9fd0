// The stage manager's item chance panel and max level info: what the current stage offers, and from which chapter
// on what it does not offer yet.
#include <algorithm>

#include <fmt/format.h>

#include "game/game_flow/StageManager.h"
#include "game/shared/Reach.h"
#include "game/shared/SetShown.h"

namespace game {

namespace {

// Takes the text by value so that callers can move it in; a label that Reach does not deliver is
// skipped.
void SetLabel(const engine::Handle<engine::Text>& label, std::string text, const char* name) {
  if (engine::Text* t = Reach(label, name)) t->text = std::move(text);
}

}  // namespace

// The weight is not divided by the sum of the weights: a weight of 30 shows as 30 whatever the
// other kinds have.
float StageManager::GetItemProbabilityFromStage(const RoundData& stageData, MergeItemType type) {
  return float(stageData.WeightOf(type));
}

bool StageManager::TryFindFirstUnlockChapter(MergeItemType type, int& stage, int& round) const {
  // Stage numbers start at 1, so the lower bound keeps k - 1 from going below the first entry.
  // With current stage 3 and the first weight in stage 5 the result is 5 and 1; past the last
  // asset the loop does not run and the result is 0, 0 and false.
  for (int k = std::max(currentStage, 1); k <= int(stageDataList.size()); ++k)
    if (GetItemProbabilityFromStage(stageDataList[size_t(k - 1)], type) > 0) {
      stage = k;
      round = 1;
      return true;
    }
  stage = 0;
  round = 0;
  return false;
}

void StageManager::UpdateItemInfo(MergeItemType type, const engine::Handle<engine::Text>& probabilityText,
                                  const engine::Handle<engine::GameObject>& lockImage) {
  // CurrentStageAsset needs a non-empty list. Past the last stage it serves the last asset, so the
  // rows then show that asset's weights.
  if (stageDataList.empty()) return;
  const float weight = GetItemProbabilityFromStage(CurrentStageAsset(), type);
  int stage = 0;
  int round = 0;
  std::string text;
  if (weight > 0)
    text = fmt::format("{0}%", weight);
  else if (TryFindFirstUnlockChapter(type, stage, round))
    text = fmt::format("{0}-{1}", stage, round);
  else
    text = "0%";
  SetLabel(probabilityText, std::move(text), "StageManager.probabilityText");
  SetShown(lockImage, !(weight > 0));
}

// LoadStage calls this after setting currentStage, which the rows depend on. Mind the similar
// names: attackLockImage belongs to attack speed, attackPowerLockImage to attack power.
void StageManager::UpdateItemProbabilityUI() {
  UpdateItemInfo(MergeItemType::Boom, boomProbabilityText, boomLockImage);
  UpdateItemInfo(MergeItemType::AttakPower, attackPowerProbabilityText, attackPowerLockImage);
  UpdateItemInfo(MergeItemType::HP, hpProbabilityText, hpLockImage);
  UpdateItemInfo(MergeItemType::AttackSpeedPotion, attackSpeedProbabilityText, attackLockImage);
  UpdateItemInfo(MergeItemType::HpHeal, hpHealProbabilityText, hpHealLockImage);
}

void StageManager::UpdateMaxLevelInfoUI() {
  const int index = currentStage - 1;
  // The index is not clamped here, unlike in StageAssetIndex, so a stage without an asset of its
  // own ends the update.
  if (index < 0 || index >= int(stageDataList.size())) return;
  const int cap = stageDataList[size_t(index)].mergeItemMaxLevel;
  SetLabel(infoCurrentMaxLevelText, std::to_string(cap), "StageManager.infoCurrentMaxLevelText");
  SetLabel(infoCurrentMaxLevelBtnText, std::to_string(cap), "StageManager.infoCurrentMaxLevelBtnText");
  for (int k = currentStage + 1; k <= int(stageDataList.size()); ++k) {
    const int next = stageDataList[size_t(k - 1)].mergeItemMaxLevel;
    // Skips stages with the same cap. With caps 5, 5, 5, 8 and current stage 1, the search stops
    // at k = 4 and shows 8 and "4-1". A lower cap would count as different too.
    if (next == cap) continue;
    SetLabel(infoNextMaxLevelText, std::to_string(next), "StageManager.infoNextMaxLevelText");
    SetLabel(infoNextMaxLevelStageText, fmt::format("{0}", k) + "-1", "StageManager.infoNextMaxLevelStageText");
    SetShown(infoNextMaxLevelStageLockImage, true);
    return;
  }
  // Reached when the remaining stages all share the current cap, or when there are none.
  SetLabel(infoNextMaxLevelText, "-", "StageManager.infoNextMaxLevelText");
  SetLabel(infoNextMaxLevelStageText, "MAX", "StageManager.infoNextMaxLevelStageText");
  SetShown(infoNextMaxLevelStageLockImage, false);
}

// Flips visibility without refreshing the rows; they hold what the last stage load wrote.
void StageManager::ItemProbabilityButtonToggle() {
  if (engine::GameObject* panel = Reach(itemProbabilityPanel, "StageManager.itemProbabilityPanel"))
    panel->SetActive(!panel->activeSelf());
}

}  // namespace game
