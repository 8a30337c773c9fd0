/*
 * Turns a stage file's JSON into a list of RoundData, checking each value before it is stored.
 * Load parses the file and hands the document to FromJson, which walks the stages in order and
 * reads each one's level cap, rounds, kind weights and level weights. The first bad value throws a
 * LoadError that names its place, so a caller gets either the full list or none of it. RoundData's
 * lookups rely on these checks, above all on every stage having a round.
 */
#include "game/game_flow/StageAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"
#include "game/merge_board/MergeItem.h"

namespace game {

namespace {

// Whole JSON integers only, and only those an int holds: a plain get<int> would wrap 4294967297 round to 1.
std::optional<int> IntOf(const nlohmann::json& value) {
  // Tested first because the library's is_number_integer is also true for unsigned values, and one
  // above the int64_t range would wrap in the branch below.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
    return int(u);
  }
  if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
  }
  // Fractions land here, and so does 3.0, which JSON parsing stores as a float.
  return std::nullopt;
}

}  // namespace

std::vector<RoundData> StageAssets::Load(const std::filesystem::path& file) {
  return FromJson(engine::Json::ParseFile(file), file.filename().string());
}

std::vector<RoundData> StageAssets::FromJson(const nlohmann::json& doc, const std::string& fileName) {
  using engine::Json;
  using engine::LoadError;
  const nlohmann::json& stages = Json::RequireArray(doc, "stages", fileName);
  if (stages.empty()) throw LoadError(fileName + ": key 'stages': there must be at least one stage");
  std::vector<RoundData> out;
  for (size_t s = 0; s < stages.size(); ++s) {
    // The path grows with the nesting, for example "file: stages[2].roundData[0]", and opens each
    // error message.
    const std::string where = fileName + ": stages[" + std::to_string(s) + "]";
    if (!stages[s].is_object()) throw LoadError(where + ": expected an object");
    RoundData stage;
    stage.mergeItemMaxLevel = Json::RequireInt(stages[s], "mergeItemMaxLevel", where);
    if (stage.mergeItemMaxLevel < 1) throw LoadError(where + ": key 'mergeItemMaxLevel': must be at least 1");
    const nlohmann::json& rounds = Json::RequireArray(stages[s], "roundData", where);
    // RoundData::Round clamps into this list and needs at least one entry to return.
    if (rounds.empty()) throw LoadError(where + ": key 'roundData': a stage needs at least one round");
    for (size_t r = 0; r < rounds.size(); ++r) {
      const std::string at = where + ".roundData[" + std::to_string(r) + "]";
      if (!rounds[r].is_object()) throw LoadError(at + ": expected an object");
      RoundStatData round;
      round.savepath = Json::RequireString(rounds[r], "savepath", at);
      round.monsterHpMultiplier = Json::RequireFloat(rounds[r], "monsterHpMultiplier", at);
      round.monsterMultiplier = Json::RequireFloat(rounds[r], "monsterMultiplier", at);
      round.monsterGold = Json::RequireInt(rounds[r], "monsterGold", at);
      if (round.monsterGold < 0) throw LoadError(at + ": key 'monsterGold': must not be negative");
      stage.roundData.push_back(std::move(round));
    }
    const nlohmann::json& kinds = Json::RequireArray(stages[s], "mergeItemProbabilityData", where);
    for (size_t k = 0; k < kinds.size(); ++k) {
      const std::string at = where + ".mergeItemProbabilityData[" + std::to_string(k) + "]";
      if (!kinds[k].is_object()) throw LoadError(at + ": expected an object");
      const int kind = Json::RequireInt(kinds[k], "mergeItem", at);
      // The number is checked before the cast to the enum further down, so no unknown kind gets
      // into a stage.
      if (!IsValidMergeItemType(kind)) throw LoadError(at + ": key 'mergeItem': " + std::to_string(kind) +
                                                       " is not an item kind (0 to 5)");
      const int weight = Json::RequireInt(kinds[k], "mergeItemProbability", at);
      if (weight < 0) throw LoadError(at + ": key 'mergeItemProbability': weights must not be negative");
      // A kind listed twice is kept twice, and WeightOf then answers with the first entry. An
      // empty list is accepted and gives every kind the weight 0.
      stage.mergeItemProbabilityData.push_back({MergeItemType(kind), weight});
    }
    const nlohmann::json& levels = Json::RequireArray(stages[s], "mergeLevelProbability", where);
    // Entry i weighs level i + 1: an entry past the highest cap would sell items above it.
    const int highestCap =
        std::max({stage.mergeItemMaxLevel, MergeItem::kBossShieldMaxLevel, MergeItem::kUsableMaxLevel});
    // With a highest cap of 7, seven weights pass and an eighth is refused. A shorter list is
    // fine.
    if (levels.size() > size_t(highestCap))
      throw LoadError(fmt::format("{}: key 'mergeLevelProbability': {} weights reach level {}, above the highest cap "
                                  "of the stage ({})",
                                  where, levels.size(), levels.size(), highestCap));
    for (size_t l = 0; l < levels.size(); ++l) {
      // Array elements have no key to look up, so they are read through IntOf, and the message
      // quotes the offending value.
      const std::optional<int> read = IntOf(levels[l]);
      if (!read)
        throw LoadError(where + ".mergeLevelProbability[" + std::to_string(l) +
                        "]: expected an integer that fits in an int, got " + levels[l].dump());
      const int weight = *read;
      if (weight < 0)
        throw LoadError(where + ".mergeLevelProbability[" + std::to_string(l) + "]: weights must not be negative");
      stage.mergeLevelProbability.push_back(weight);
    }
    out.push_back(std::move(stage));
  }
  return out;
}

}  // namespace game
