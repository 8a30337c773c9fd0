/*
 * Converts a round's wave between JSON and StageData. Text passes through FromText, which parses
 * it, and on to FromJson, where a Reader checks each value and converts it. The first bad value
 * ends the read with nullopt, so a caller does not get half a wave. ToJson and ToText go the other
 * way, and ResourceName maps a savepath to the resource that holds the text.
 */
#include "game/game_flow/StageData.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

using nlohmann::json;

// Reports go through `error` rather than exceptions: a bad wave must not take the round flow down with it.
struct Reader {
  // A view, not a copy: the Reader must not outlive the caller's name, which holds because it is a
  // local of FromJson.
  std::string_view where;
  std::string* error;

  // Returns false so that a check can report and fail in one statement. With `where`
  // "Stages/s1r1", a text value for x in the third enemy gives "Stages/s1r1:
  // enemies[2].position.x: expected a number, got string".
  bool Fail(const std::string& at, std::string_view why) const {
    if (error != nullptr) *error = fmt::format("{}: {}: {}", where, at, why);
    return false;
  }

  bool Int(const json& obj, const char* key, const std::string& at, int& out) const {
    auto it = obj.find(key);
    // An absent or null key succeeds and leaves `out` alone, so the value the caller put there
    // beforehand is the default.
    if (it == obj.end() || it->is_null()) return true;
    // Must come before the signed test: the library also counts unsigned values as integers, and
    // one above the int64 range would turn negative when read as int64_t.
    if (it->is_number_unsigned()) {
      const uint64_t u = it->get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int>::max())) return Fail(at + key, "too large for an integer");
      out = int(u);
      return true;
    }
    if (it->is_number_integer()) {
      const int64_t i = it->get<int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Fail(at + key, "outside the range of an integer");
      out = int(i);
      return true;
    }
    if (it->is_number_float()) {
      const double d = it->get<double>();
      // Accepts 2.0 and refuses 2.5. NaN fails the first comparison and infinities the range
      // tests, so the cast below does not meet a value whose conversion is undefined.
      if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return Fail(at + key, fmt::format("expected an integer, got {}", d));
      out = int(d);
      return true;
    }
    return Fail(at + key, fmt::format("expected an integer, got {}", it->type_name()));
  }

  bool Float(const json& obj, const char* key, const std::string& at, float& out) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number()) return Fail(at + key, fmt::format("expected a number, got {}", it->type_name()));
    const std::optional<float> f = engine::Json::ToFloat(it->get<double>());
    if (!f) return Fail(at + key, "the number does not fit a float");
    out = *f;
    return true;
  }
};

}  // namespace

std::optional<StageData> StageData::FromText(std::string_view text, std::string_view where, std::string* error) {
  json document;
  try {
    document = engine::Json::Parse(text, where);
  } catch (const engine::LoadError& e) {
    // Only LoadError becomes a reason in `error`; another kind of exception would pass through to
    // the caller.
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
  return FromJson(document, where, error);
}

std::optional<StageData> StageData::FromJson(const json& document, std::string_view where, std::string* error) {
  const Reader read{where, error};
  if (!document.is_object()) {
    read.Fail("top level", fmt::format("expected an object, got {}", document.type_name()));
    return std::nullopt;
  }
  StageData stage;
  auto list = document.find("enemies");
  // No list is a valid wave without enemies, which differs from the nullopt of a failed read.
  if (list == document.end() || list->is_null()) return stage;
  if (!list->is_array()) {
    read.Fail("enemies", fmt::format("expected an array, got {}", list->type_name()));
    return std::nullopt;
  }
  stage.enemies.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string element = fmt::format("enemies[{}]", i);
    const std::string at = element + ".";
    if (!entry.is_object()) {
      read.Fail(element, fmt::format("expected an object, got {}", entry.type_name()));
      return std::nullopt;
    }
    EnemyData enemy;
    int kind = 0;
    if (!read.Int(entry, "enemyType", at, kind)) return std::nullopt;
    enemy.enemyType = EnemyType(kind);
    auto position = entry.find("position");
    // Either axis may stand alone: {"x": 3} gives (3, 0), since y keeps its initial zero.
    if (position != entry.end() && !position->is_null()) {
      if (!position->is_object()) {
        read.Fail(at + "position", fmt::format("expected an object, got {}", position->type_name()));
        return std::nullopt;
      }
      const std::string inPosition = at + "position.";
      if (!read.Float(*position, "x", inPosition, enemy.position.x)) return std::nullopt;
      if (!read.Float(*position, "y", inPosition, enemy.position.y)) return std::nullopt;
    }
    stage.enemies.push_back(enemy);
  }
  return stage;
}

nlohmann::ordered_json StageData::ToJson() const {
  nlohmann::ordered_json doc;
  // Created before the loop so that an empty wave still writes an object with an empty array.
  // Otherwise the document would stay null, which FromJson refuses.
  doc["enemies"] = nlohmann::ordered_json::array();
  for (const EnemyData& enemy : enemies) {
    nlohmann::ordered_json entry;
    entry["enemyType"] = int(enemy.enemyType);
    entry["position"]["x"] = enemy.position.x;
    entry["position"]["y"] = enemy.position.y;
    doc["enemies"].push_back(std::move(entry));
  }
  return doc;
}

std::optional<std::string> StageData::ToText(std::string* error) const { return engine::Json::Dump(ToJson(), error); }

std::string StageData::ResourceName(std::string_view savepath) {
  // Paths authored on another system may use either separator.
  const size_t slash = savepath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? savepath : savepath.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Cuts the last extension, so "s1.r1.json" gives "s1.r1". A name whose only dot comes first,
  // such as ".json", stays whole. The folder is already gone, so its dots do not matter.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return "Stages/" + std::string(name);
}

}  // namespace game
