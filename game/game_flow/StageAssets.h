#pragma once
// The authored stage assets, data/stages.json, in stage order.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_flow/RoundData.h"

namespace game {

struct StageAssets {
  // Throws engine::LoadError naming the file, the stage and the key: an empty stage list, a stage without rounds,
  // a negative weight or one beyond an int, more level weights than the stage's highest level cap, an unknown
  // item kind or a level cap below 1 are authoring errors.
  // The same rules read from a parsed document; `fileName` starts every error.
  static std::vector<RoundData> Load(const std::filesystem::path& file);
  static std::vector<RoundData> FromJson(const nlohmann::json& document, const std::string& fileName);
};

}  // namespace game
