/*
 * Looks up item weights and rounds in a loaded stage.
 */
#include "game/game_flow/RoundData.h"

#include <algorithm>
#include <cassert>

namespace game {

int RoundData::WeightOf(MergeItemType kind) const {
  for (const auto& entry : mergeItemProbabilityData)
    if (entry.mergeItem == kind) return entry.mergeItemProbability;
  return 0;
}

const RoundStatData& RoundData::Round(int round) const {
  assert(!roundData.empty() && "stage assets are validated to hold rounds");
  // Rounds count from 1: of 5 rounds, round 0 gives entry 0 and round 9 gives entry 4.
  return roundData[size_t(std::clamp(round - 1, 0, int(roundData.size()) - 1))];
}

}  // namespace game
