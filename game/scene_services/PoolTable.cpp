/*
 * Reads the pool table from JSON and checks it against the fixed list in Needed. Each entry is
 * checked for its own values, then for a known name, the right kind of return and no repeat. A
 * last pass looks for needed pools that were not defined. A table that loads therefore has exactly
 * one entry for each needed pool, in file order.
 */
#include "game/scene_services/PoolTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

// A new pool must be added here as well as to the data file, since Load refuses names outside this
// list. The flag must match how its objects go back.
const std::vector<PoolTable::Need>& PoolTable::Needed() {
  static const std::vector<Need> needed = {
      {"AudioObject", false},      {"MergeBullet1", false},      {"MergeBullet2", false},
      {"MergeBullet3", false},     {"MergeEffect", true},        {"EquipEffect", true},
      {"BoomEffect", true},        {"MergeBulletEffect", true},  {"DieSprite", true},
      {"Gold", true},              {"DamageText", true},         {"EnemySpawnEffect", true},
      {"BossEnemySpawnEffect", true},
  };
  return needed;
}

PoolTable PoolTable::Load(const std::filesystem::path& file) {
  using engine::Json;
  const nlohmann::json doc = Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  PoolTable table;
  const nlohmann::json& pools = Json::RequireArray(doc, "pools", fileName);
  for (size_t i = 0; i < pools.size(); ++i) {
    const std::string where = fileName + ": pools[" + std::to_string(i) + "]";
    if (!pools[i].is_object()) throw engine::LoadError(where + ": expected an object");
    PoolEntry entry;
    entry.poolName = Json::RequireString(pools[i], "poolName", where);
    entry.poolCount = Json::RequireInt(pools[i], "poolCount", where);
    if (entry.poolCount < 0) throw engine::LoadError(where + ": key 'poolCount': must not be negative");
    if (pools[i].contains("returnTime")) {
      entry.returnTime = Json::RequireFloat(pools[i], "returnTime", where);
      // Written as a negated comparison so that NaN is refused along with zero and negatives.
      if (!(*entry.returnTime > 0)) throw engine::LoadError(where + ": key 'returnTime': must be above 0");
    }
    const auto& needed = Needed();
    auto need = std::find_if(needed.begin(), needed.end(), [&](const Need& n) { return entry.poolName == n.name; });
    if (need == needed.end())
      throw engine::LoadError(where + ": key 'poolName': the game has no pool named '" + entry.poolName + "'");
    // The return time must be present exactly when the flag asks for it: 'Gold' without one fails
    // here, and 'AudioObject' with one fails in the next check.
    if (need->delayedReturn && !entry.returnTime)
      throw engine::LoadError(where + " '" + entry.poolName + "': key 'returnTime': missing (its objects go back "
                              "after a delay)");
    if (!need->delayedReturn && entry.returnTime)
      throw engine::LoadError(where + " '" + entry.poolName + "': key 'returnTime': this pool's objects give "
                              "themselves back");
    // Runs before the entry is added, so it is compared only with earlier ones.
    for (const PoolEntry& earlier : table.pools)
      if (earlier.poolName == entry.poolName)
        throw engine::LoadError(where + ": key 'poolName': '" + entry.poolName + "' is already defined");
    table.pools.push_back(std::move(entry));
  }
  for (const Need& need : Needed())
    if (std::none_of(table.pools.begin(), table.pools.end(), [&](const PoolEntry& e) { return e.poolName == need.name; }))
      throw engine::LoadError(fileName + ": the pool '" + need.name + "' is missing");
  return table;
}

}  // namespace game
