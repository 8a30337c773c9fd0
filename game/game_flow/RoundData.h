#pragma once
// One stage asset: its rounds in play order and its purchase settings. (A RoundData is a whole stage; a wave file
// is one round's enemies.)
#include <string>
#include <vector>

#include "game/shared/MergeItemType.h"

namespace game {

struct RoundStatData {
  std::string savepath;  // names the round's wave file by its last path component without extension
  float monsterHpMultiplier = 0;
  float monsterMultiplier = 0;  // scales enemies' attack power only
  int monsterGold = 0;          // the whole wave's gold
};

struct RoundMergeItemProbabilityData {
  MergeItemType mergeItem{};
  int mergeItemProbability = 0;  // a weight, printed with "%"
};

struct RoundData {
  int mergeItemMaxLevel = 0;  // level cap of the two equipment kinds while this stage is current
  std::vector<RoundStatData> roundData;
  std::vector<RoundMergeItemProbabilityData> mergeItemProbabilityData;
  std::vector<int> mergeLevelProbability;  // entry i weighs level i + 1

  // The weight of a kind: its first entry's, 0 when it has none.
  int WeightOf(MergeItemType kind) const;
  // Round entry r - 1, clamped into the stage's rounds.
  const RoundStatData& Round(int round) const;
};

}  // namespace game
