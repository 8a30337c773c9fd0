#pragma once
// The authored stage assets, data/stages.json, in stage order.
#include <filesystem>
#include <vector>

#include "game/game_flow/RoundData.h"

namespace game {

struct StageAssets {
  // Throws engine::LoadError naming the file, the stage and the key: an empty stage list, a stage without rounds,
  // a negative weight, an unknown item kind or a level cap below 1 are authoring errors.
  static std::vector<RoundData> Load(const std::filesystem::path& file);
};

}  // namespace game
