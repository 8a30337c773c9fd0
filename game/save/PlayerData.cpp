/*
 * Turns the save record into JSON and back. Reading starts from a new game's record and overwrites
 * it key by key, so an absent key keeps its default. A wrong type throws and abandons the whole
 * load, while a number out of range is mended or ignored and the load goes on. Array entries carry
 * a prefix such as "fieldItems[2]." so that a message names the exact place. Writing checks no
 * ranges; they are enforced on reading.
 */
#include "game/save/PlayerData.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

using nlohmann::json;

// Never returns, so the readers can use the value right after their type check. Text under "gold"
// gives: key 'gold': expected an integer, got string.
[[noreturn]] void WrongType(const std::string& key, const char* expected, const json& value) {
  throw engine::LoadError("key '" + key + "': expected " + expected + ", got " + value.type_name());
}

// A number that is not a float (1e39) leaves `out` as it is.
void ReadFloat(const json& obj, const char* key, const std::string& where, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_number()) WrongType(where + key, "a number", *it);
  out = engine::Json::ToFloat(it->get<double>()).value_or(out);
}

// The turret's figures: a normal number of at least `least`. Zero, a negative or a denormal one would leave a
// turret that never hurts or never shoots, so the new game's figure stays, with a warning naming the key.
void ReadFigure(const json& obj, const char* key, float least, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_number()) WrongType(key, "a number", *it);
  const std::optional<float> value = engine::Json::ToFloat(it->get<double>());
  // isnormal also turns away NaN and infinity. An attackCooldown of 0.005 is below the least 0.01,
  // so the default 1.5 stays.
  if (value && std::isnormal(*value) && *value >= least) {
    out = *value;
    return;
  }
  engine::log::Warning("⚠️ [LOAD] key '{}': {} is out of range ({} or more); the new game's {} is used", key,
                       it->dump(), least, out);
}

// Brings an integer up to `least`, saying so: the save stays usable, and the change is not silent.
void AtLeast(int least, const std::string& key, int& value) {
  if (value >= least) return;
  engine::log::Warning("⚠️ [LOAD] key '{}': {} is out of range ({} or more); {} is used", key, value, least, least);
  value = least;
}

void ReadInt(const json& obj, const char* key, const std::string& where, int& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_number()) WrongType(where + key, "an integer", *it);
  const double v = it->get<double>();
  // The range is tested before the cast, since casting a double that does not fit an int is
  // undefined. A whole number written as 3.0 is accepted as 3; 3.5 and 3000000000 throw.
  if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max())
    WrongType(where + key, "an integer", *it);
  out = int(v);
}

void ReadString(const json& obj, const char* key, const std::string& where, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_string()) WrongType(where + key, "a string", *it);
  out = it->get<std::string>();
}

// Null means the key is absent and the list stays empty. The pointer leads into the document
// itself, so it is valid only while the document lives.
const json* ReadArray(const json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return nullptr;
  if (!it->is_array()) WrongType(key, "an array", *it);
  return &*it;
}

// The kind is kept as written: the board's restore names and skips one it has no item for, once, while the save's
// other readers, which never look at the board, stay quiet about it.
void ReadItemType(const json& obj, const std::string& where, MergeItemType& out) {
  // Starts from the current kind, so an absent key leaves it unchanged.
  int value = int(out);
  ReadInt(obj, "itemType", where, value);
  out = MergeItemType(value);
}

}  // namespace

nlohmann::ordered_json PlayerData::ToJson() const {
  // ordered_json keeps the order of insertion, where plain nlohmann::json sorts its keys, so the
  // order of these assignments is the order in the file.
  nlohmann::ordered_json doc;
  doc["attackPower"] = attackPower;
  doc["attackCooldown"] = attackCooldown;
  doc["maxHp"] = maxHp;
  doc["gold"] = gold;
  doc["useGold"] = useGold;
  doc["currentStage"] = currentStage;
  doc["currentRound"] = currentRound;
  doc["fieldItems"] = nlohmann::ordered_json::array();
  for (const auto& item : fieldItems) {
    nlohmann::ordered_json e;
    // The kind is stored as its number, so renumbering MergeItemType would change the meaning of
    // existing saves.
    e["itemType"] = int(item.itemType);
    e["level"] = item.level;
    e["posX"] = item.posX;
    e["posY"] = item.posY;
    doc["fieldItems"].push_back(std::move(e));
  }
  doc["equippedSlots"] = nlohmann::ordered_json::array();
  for (const auto& slot : equippedSlots) {
    nlohmann::ordered_json e;
    e["slotPath"] = slot.slotPath;
    e["itemType"] = int(slot.itemType);
    e["level"] = slot.level;
    doc["equippedSlots"].push_back(std::move(e));
  }
  return doc;
}

PlayerData PlayerData::FromJson(const nlohmann::json& document) {
  if (!document.is_object()) throw engine::LoadError(std::string("expected an object, got ") + document.type_name());
  PlayerData data;
  ReadFigure(document, "attackPower", kLeastAttackPower, data.attackPower);
  ReadFigure(document, "attackCooldown", kLeastAttackCooldown, data.attackCooldown);
  ReadFigure(document, "maxHp", kLeastMaxHp, data.maxHp);
  ReadInt(document, "gold", "", data.gold);
  ReadInt(document, "useGold", "", data.useGold);
  ReadInt(document, "currentStage", "", data.currentStage);
  ReadInt(document, "currentRound", "", data.currentRound);
  // The limits are applied after reading: a gold of -5 becomes 0 and a stage of 0 becomes 1. The
  // defaults already meet them, so absent keys cause no warning.
  AtLeast(0, "gold", data.gold);
  AtLeast(0, "useGold", data.useGold);
  AtLeast(1, "currentStage", data.currentStage);
  AtLeast(1, "currentRound", data.currentRound);

  if (const json* items = ReadArray(document, "fieldItems")) {
    for (size_t i = 0; i < items->size(); ++i) {
      const json& e = (*items)[i];
      const std::string where = "fieldItems[" + std::to_string(i) + "].";
      // The prefix ends in a dot for joining with a key; here the entry itself is at fault, so
      // "fieldItems[2]." is cut to "fieldItems[2]".
      if (!e.is_object()) WrongType(where.substr(0, where.size() - 1), "an object", e);
      MergeItemSaveData item;
      ReadItemType(e, where, item.itemType);
      ReadInt(e, "level", where, item.level);
      ReadFloat(e, "posX", where, item.posX);
      ReadFloat(e, "posY", where, item.posY);
      // An entry without a level still has the record's 0 at this point, so it is raised to 1 with
      // a warning.
      AtLeast(1, where + "level", item.level);
      data.fieldItems.push_back(item);
    }
  }
  if (const json* slots = ReadArray(document, "equippedSlots")) {
    for (size_t i = 0; i < slots->size(); ++i) {
      const json& e = (*slots)[i];
      const std::string where = "equippedSlots[" + std::to_string(i) + "].";
      if (!e.is_object()) WrongType(where.substr(0, where.size() - 1), "an object", e);
      EquipSlotSaveData slot;
      ReadString(e, "slotPath", where, slot.slotPath);
      ReadItemType(e, where, slot.itemType);
      ReadInt(e, "level", where, slot.level);
      // Slots follow the same rule as field items: a missing or low level becomes 1, while a level
      // of the wrong type has already thrown.
      AtLeast(1, where + "level", slot.level);
      data.equippedSlots.push_back(slot);
    }
  }
  return data;
}

}  // namespace game
