/*
 * Reads the item file into an ItemTable and checks it on the way, throwing a LoadError at the
 * first fault. Load takes the board numbers, then the kinds with their level entries, then the
 * ability tables, passing a location string to the helpers so that each message points at the
 * faulty place. HighestLevel sets how long both the level entries and the equipment tables must
 * be. The table is returned only after the last check, so a caller gets a complete one or an
 * exception.
 */
#include "game/merge_board/ItemTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"
#include "game/merge_board/MergeItem.h"

namespace game {

namespace {

using engine::Json;
using engine::LoadError;
using nlohmann::json;

std::string RequireText(const json& obj, std::string_view key, const std::string& where) {
  std::string text = Json::RequireString(obj, key, where);
  if (text.empty()) throw LoadError(fmt::format("{}: key '{}': must not be empty", where, key));
  return text;
}

// The bound itself is accepted: a price of 0 passes with a least of 0, while a capacity of 0 fails
// with a least of 1.
int RequireAtLeast(const json& obj, std::string_view key, const std::string& where, int least) {
  const int value = Json::RequireInt(obj, key, where);
  if (value < least) throw LoadError(fmt::format("{}: key '{}': {} is below {}", where, key, value, least));
  return value;
}

// Matches the exact spelling that ToString gives, AttakPower included. The loop relies on the
// kinds being numbered from 0 without gaps.
MergeItemType KindNamed(const std::string& name, const std::string& where) {
  for (int k = 0; k < kMergeItemTypeCount; ++k)
    if (ToString(MergeItemType(k)) == name) return MergeItemType(k);
  throw LoadError(fmt::format("{}: key 'kind': '{}' is not an item kind (AttakPower, HP, Boom, AttackSpeedPotion, "
                              "HpHeal, BossShield)",
                              where, name));
}

// The values start at level 2, since level 1 has its own levelOneAbility: value i belongs to level
// i + 2, and 9 values cover levels 2 to 10. Extra values are kept; only too few are an error.
// `reach` serves the message alone.
std::vector<float> RequireLevels(const json& tables, std::string_view key, const std::string& where, int needed,
                                 std::string_view reach) {
  const json& values = Json::RequireArray(tables, key, where);
  std::vector<float> out;
  for (size_t i = 0; i < values.size(); ++i) {
    // The type is tested first because get<double> on a string would throw the JSON library's own
    // exception, without the location.
    const std::optional<float> v = values[i].is_number() ? Json::ToFloat(values[i].get<double>()) : std::nullopt;
    if (!v) throw LoadError(fmt::format("{}.{}[{}]: expected a finite number that fits in a float", where, key, i));
    out.push_back(*v);
  }
  if (int(out.size()) < needed)
    throw LoadError(fmt::format("{}: key '{}': {} values cover levels 2 to {}, but {} ({} values needed)", where, key,
                                out.size(), out.size() + 1, reach, needed));
  return out;
}

}  // namespace

// The stage cap matters only for the two equipment kinds, and only above the floor: a cap of 6
// gives 10, a cap of 12 gives 12.
int ItemTable::HighestLevel(MergeItemType kind, int equipmentCap) {
  switch (kind) {
    case MergeItemType::AttakPower:
    case MergeItemType::HP: return std::max(equipmentCap, kEquipmentCapFloor);
    case MergeItemType::BossShield: return MergeItem::kBossShieldMaxLevel;
    default: return MergeItem::kUsableMaxLevel;
  }
}

ItemTable ItemTable::Load(const std::filesystem::path& file, int stageCap,
                          std::span<const std::string_view> pictureNames) {
  const json doc = Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  ItemTable out;

  const json& board = Json::RequireObject(doc, "board", fileName);
  const std::string boardAt = fileName + ": board";
  out.useGold = RequireAtLeast(board, "useGold", boardAt, 0);
  out.useGoldAddValue = RequireAtLeast(board, "useGoldAddValue", boardAt, 0);
  out.maxMergeItemCount = RequireAtLeast(board, "maxMergeItemCount", boardAt, 1);

  const json& kinds = Json::RequireArray(doc, "kinds", fileName);
  // Indexed by kind value. It catches a repeated kind inside the loop and a missing one after it.
  std::vector<bool> seen(kMergeItemTypeCount, false);
  for (size_t k = 0; k < kinds.size(); ++k) {
    const std::string where = fmt::format("{}: kinds[{}]", fileName, k);
    if (!kinds[k].is_object()) throw LoadError(where + ": expected an object");
    ItemKindEntry entry;
    entry.kind = KindNamed(Json::RequireString(kinds[k], "kind", where), where);
    if (seen[size_t(entry.kind)])
      throw LoadError(fmt::format("{}: key 'kind': {} is listed twice", where, ToString(entry.kind)));
    seen[size_t(entry.kind)] = true;
    entry.levelOneAbility = Json::RequireFloat(kinds[k], "levelOneAbility", where);
    const json& levels = Json::RequireArray(kinds[k], "itemData", where);
    for (size_t l = 0; l < levels.size(); ++l) {
      const std::string at = fmt::format("{}.itemData[{}]", where, l);
      if (!levels[l].is_object()) throw LoadError(at + ": expected an object");
      ItemLevelEntry level;
      level.itemName = RequireText(levels[l], "itemName", at);
      level.itemInfo = RequireText(levels[l], "itemInfo", at);
      level.picture = RequireText(levels[l], "picture", at);
      if (std::find(pictureNames.begin(), pictureNames.end(), level.picture) == pictureNames.end()) {
        std::string known;
        // The list of valid names is put together only on failure, for the message.
        for (std::string_view name : pictureNames) known += (known.empty() ? "" : ", ") + std::string(name);
        throw LoadError(fmt::format("{}: key 'picture': '{}' is not a picture ({})", at, level.picture, known));
      }
      entry.levels.push_back(std::move(level));
    }
    // More entries than the highest level are accepted and kept. With a stage cap of 12, each
    // equipment kind needs at least 12.
    const int highest = HighestLevel(entry.kind, stageCap);
    if (int(entry.levels.size()) < highest)
      throw LoadError(fmt::format("{}: key 'itemData': {} reaches level {}, so it needs {} entries; it has {}", where,
                                  ToString(entry.kind), highest, highest, entry.levels.size()));
    out.kinds.push_back(std::move(entry));
  }
  for (int k = 0; k < kMergeItemTypeCount; ++k)
    if (!seen[size_t(k)])
      throw LoadError(fmt::format("{}: key 'kinds': there is no entry for {}; every kind needs its template",
                                  fileName, ToString(MergeItemType(k))));
  // Every kind is present exactly once by now, so after sorting an entry's index equals its kind's
  // value, whatever the order in the file.
  std::sort(out.kinds.begin(), out.kinds.end(),
            [](const ItemKindEntry& a, const ItemKindEntry& b) { return int(a.kind) < int(b.kind); });

  const json& tables = Json::RequireObject(doc, "mergeItemDataTable", fileName);
  const std::string at = fileName + ": mergeItemDataTable";
  // Attack and HP share one case in HighestLevel, so a single value sizes both of their tables.
  const int equipment = HighestLevel(MergeItemType::AttakPower, stageCap);
  const std::string equipmentReach = fmt::format("equipment reaches level {}", equipment);
  const std::string usableReach = fmt::format("a usable item reaches level {}", MergeItem::kUsableMaxLevel);
  // One value fewer than the highest level, as level 1 is not in the tables: reaching level 10
  // takes 9.
  out.table.attackPowerUpgradeIncrease =
      RequireLevels(tables, "attackPowerUpgradeIncrease", at, equipment - 1, equipmentReach);
  out.table.hpUpgradeIncrease = RequireLevels(tables, "hpUpgradeIncrease", at, equipment - 1, equipmentReach);
  out.table.boomDamageUpgradeIncrease =
      RequireLevels(tables, "boomDamageUpgradeIncrease", at, MergeItem::kUsableMaxLevel - 1, usableReach);
  out.table.hpHealUpgradeIncrease =
      RequireLevels(tables, "hpHealUpgradeIncrease", at, MergeItem::kUsableMaxLevel - 1, usableReach);
  out.table.attackSpeedPotiondurationUpgradeIncrease = RequireLevels(
      tables, "attackSpeedPotiondurationUpgradeIncrease", at, MergeItem::kUsableMaxLevel - 1, usableReach);
  return out;
}

}  // namespace game
