/*
 * Reads the two fever settings and refuses the file at the first problem, so a caller gets a
 * complete table or an exception.
 */
#include "game/game_flow/FeverTable.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

float RequirePositive(const nlohmann::json& doc, const char* key, const std::string& fileName) {
  const float value = engine::Json::RequireFloat(doc, key, fileName);
  // Written as a negated comparison so that NaN fails too; infinity passes it and is caught by the
  // second test.
  if (!(value > 0) || !std::isfinite(value))
    throw engine::LoadError(fileName + ": key '" + key + "': must be a number above 0");
  return value;
}

}  // namespace

FeverTable FeverTable::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = engine::Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  if (!doc.is_object()) throw engine::LoadError(fileName + ": expected an object");
  // Unknown keys are checked first, so a misspelled key is reported by its own name rather than as
  // a missing setting.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "maxFeverValue" && it.key() != "feverTime")
      throw engine::LoadError(fileName + ": key '" + it.key() + "': not a fever setting");
  FeverTable table;
  table.maxFeverValue = RequirePositive(doc, "maxFeverValue", fileName);
  table.feverTime = RequirePositive(doc, "feverTime", fileName);
  return table;
}

}  // namespace game
