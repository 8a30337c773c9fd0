/*
 * Reads the enemy templates from JSON into an array indexed by kind, and refuses the whole file at
 * the first mistake. Load checks each entry's keys, then its kind, then its values through the
 * small converters above it, and finally that no kind is missing. Errors go through a growing
 * location text, so a message tells which entry and key to correct.
 */
#include "game/battle/EnemyTable.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

using engine::Json;
using engine::LoadError;

// LookNamed searches this list and prints it in its error, so a new look needs an entry here as
// well as a case in LookName.
constexpr std::array<EnemyLook, 6> kLooks{EnemyLook::Bat,   EnemyLook::Slime, EnemyLook::Beetle,
                                          EnemyLook::Ghost, EnemyLook::Eye,   EnemyLook::Demon};
// The complete set of accepted keys: a misspelt one stops the load instead of being ignored.
constexpr std::array<std::string_view, 8> kKeys{"enemyType", "class",  "maxHp", "attackPower",
                                                "attackCoolTime", "look", "color", "size"};

// Appended, not "'" + text: GCC 12's optimiser flags that concatenation with a false -Wrestrict.
std::string Quoted(std::string_view text) {
  std::string out(1, '\'');
  out += text;
  out += '\'';
  return out;
}

// Gives messages such as "enemies.json: enemies[2]: key 'speed': not a key of an enemy template".
// Being noreturn, it lets the converters end on it without a return value.
[[noreturn]] void Fail(const std::string& where, std::string_view key, const std::string& why) {
  throw LoadError(where + ": key '" + std::string(key) + "': " + why);
}

EnemyType KindNamed(const std::string& name, const std::string& where) {
  // Relies on the kinds having the values 0 to kEnemyTypeCount - 1 without gaps, as the indexing
  // of the records does. The match is exact, including case.
  for (int i = 0; i < kEnemyTypeCount; ++i)
    if (ToString(EnemyType(i)) == name) return EnemyType(i);
  Fail(where, "enemyType", Quoted(name) + " is not an enemy kind");
}

EnemyClass ClassNamed(const std::string& name, const std::string& where) {
  if (name == "Enemy") return EnemyClass::Enemy;
  if (name == "Bat") return EnemyClass::Bat;
  if (name == "Boss1") return EnemyClass::Boss1;
  Fail(where, "class", Quoted(name) + " is not an enemy class (Enemy, Bat or Boss1)");
}

EnemyLook LookNamed(const std::string& name, const std::string& where) {
  for (EnemyLook look : kLooks)
    if (EnemyTable::LookName(look) == name) return look;
  std::string known;
  // Joins the names as "bat, slime, beetle, ghost, eye, demon"; the separator is left out while
  // the text is still empty.
  for (EnemyLook look : kLooks) known += (known.empty() ? "" : ", ") + std::string(EnemyTable::LookName(look));
  Fail(where, "look", Quoted(name) + " is not a look (" + known + ")");
}

uint32_t ColorNamed(const std::string& text, const std::string& where) {
  // The shape is checked first because stoul alone would accept a sign or leading spaces and stop
  // quietly at a bad character. The cast matters too: isxdigit is undefined for negative char
  // values.
  const bool shaped = text.size() == 7 && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit((unsigned char)c); });
  if (!shaped) Fail(where, "color", Quoted(text) + " is not a colour written \"#RRGGBB\"");
  // Skips the '#' and reads six hex digits: "#ff8000" becomes 0xff8000. The largest value,
  // 0xffffff, fits easily.
  return uint32_t(std::stoul(text.substr(1), nullptr, 16));
}

float Positive(const nlohmann::json& entry, std::string_view key, const std::string& where) {
  const float value = Json::RequireFloat(entry, key, where);
  // Written as a negated test so that NaN is refused as well; value <= 0 would let it pass.
  if (!(value > 0)) Fail(where, key, "must be above 0");
  return value;
}

}  // namespace

std::string_view EnemyTable::LookName(EnemyLook look) {
  switch (look) {
    case EnemyLook::Bat: return "bat";
    case EnemyLook::Slime: return "slime";
    case EnemyLook::Beetle: return "beetle";
    case EnemyLook::Ghost: return "ghost";
    case EnemyLook::Eye: return "eye";
    case EnemyLook::Demon: return "demon";
  }
  // Reached only by a value outside the enum. Having no default case lets compilers warn when a
  // look is not handled.
  return "?";
}

EnemyTable EnemyTable::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  const nlohmann::json& entries = Json::RequireArray(doc, "enemies", fileName);
  EnemyTable table;
  // Holds the index of the entry that gave each kind, empty until then. It serves the duplicate
  // message and the check for missing kinds at the end.
  std::array<std::optional<size_t>, kEnemyTypeCount> seenAt{};
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string where = fileName + ": enemies[" + std::to_string(i) + "]";
    const nlohmann::json& entry = entries[i];
    if (!entry.is_object()) throw LoadError(where + ": expected an object");
    for (const auto& [key, value] : entry.items())
      if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
        Fail(where, key, "not a key of an enemy template");
    EnemyRecord record;
    // The kind is read before the other values because it is added to the location text that their
    // errors print.
    record.enemyType = KindNamed(Json::RequireString(entry, "enemyType", where), where);
    where += " (" + std::string(ToString(record.enemyType)) + ")";
    if (const auto& earlier = seenAt[size_t(record.enemyType)])
      Fail(where, "enemyType", "already given by enemies[" + std::to_string(*earlier) + "]");
    // Marked after the duplicate test, so the message can name the earlier entry.
    seenAt[size_t(record.enemyType)] = i;
    record.enemyClass = ClassNamed(Json::RequireString(entry, "class", where), where);
    // The boss's skill cycle belongs to the boss kind alone, and the boss kind cannot go without it.
    if ((record.enemyClass == EnemyClass::Boss1) != (record.enemyType == EnemyType::Boss1))
      Fail(where, "class", record.enemyType == EnemyType::Boss1 ? "the boss kind must have the class 'Boss1'"
                                                                : "only the boss kind may have the class 'Boss1'");
    record.maxHp = Positive(entry, "maxHp", where);
    record.attackPower = Json::RequireFloat(entry, "attackPower", where);
    // Zero is allowed here, unlike the other numbers, for a kind whose blow does no harm; NaN
    // still fails.
    if (!(record.attackPower >= 0)) Fail(where, "attackPower", "must not be negative");
    record.attackCoolTime = Positive(entry, "attackCoolTime", where);
    record.look = LookNamed(Json::RequireString(entry, "look", where), where);
    record.color = ColorNamed(Json::RequireString(entry, "color", where), where);
    record.size = Positive(entry, "size", where);
    // Stored only once every field has passed.
    table.records[size_t(record.enemyType)] = record;
  }
  // After this loop each slot holds an authored record, so Of never returns a default one from a
  // loaded table.
  for (int i = 0; i < kEnemyTypeCount; ++i)
    if (!seenAt[size_t(i)])
      throw LoadError(fileName + ": key 'enemies': the kind '" + std::string(ToString(EnemyType(i))) +
                      "' has no template");
  return table;
}

}  // namespace game
