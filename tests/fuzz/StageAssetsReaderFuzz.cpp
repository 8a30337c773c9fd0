// The stage-asset reader on arbitrary bytes: it refuses with a LoadError or gives stages every reader can index.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/storage/Json.h"
#include "game/game_flow/StageAssets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto stages = game::StageAssets::FromJson(engine::Json::Parse(text, "stages.json"), "stages.json");
    fuzz::Check(!stages.empty(), "an empty stage list was accepted");
    for (const game::RoundData& stage : stages) {
      fuzz::Check(!stage.roundData.empty() && stage.mergeItemMaxLevel >= 1, "a stage no reader can use");
      // The round clamp, below and past the ends.
      (void)stage.Round(-5).savepath.size();
      (void)stage.Round(1 << 30).monsterGold;
    }
  } catch (const engine::LoadError&) {
  }
  return 0;
}
