#pragma once
// The authored pool table, data/pools.json: each pool's name, its number of copies and, for pools whose objects
// are given back by their template's delayed return, the game seconds before that return.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PoolEntry {
  std::string poolName;
  int poolCount = 0;
  std::optional<float> returnTime;
};

struct PoolTable {
  std::vector<PoolEntry> pools;

  // Throws engine::LoadError naming the file, the entry and the reason: a repeated name, a negative count, a
  // missing or non-positive return time where the pool needs one, or a pool the game needs that is absent.
  static PoolTable Load(const std::filesystem::path& file);

  // The pools the game takes objects from, and whether each is given back by a delayed return.
  struct Need {
    const char* name;
    bool delayedReturn;
  };
  static const std::vector<Need>& Needed();
};

}  // namespace game
