#pragma once
// The authored item table, data/items.json: the board's price and capacity, per kind the level-1 ability of its
// template and what each level shows (name, description, picture), and the per-level ability tables.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/merge_board/MergeItemDataTable.h"
#include "game/shared/MergeItemType.h"

namespace game {

struct ItemLevelEntry {
  std::string itemName;
  std::string itemInfo;
  std::string picture;  // one of the picture names the board is drawn with
};

struct ItemKindEntry {
  MergeItemType kind{};
  float levelOneAbility = 0;
  std::vector<ItemLevelEntry> levels;  // entry k describes level k + 1
};

struct ItemTable {
  // The equipment kinds are checked against at least this cap, even where every stage caps them lower.
  static constexpr int kEquipmentCapFloor = 10;

  int useGold = 0;
  int useGoldAddValue = 0;
  int maxMergeItemCount = 0;
  std::vector<ItemKindEntry> kinds;  // every kind once, in kind order
  MergeItemDataTable table;

  // The highest level an item of the kind can reach when the stages cap equipment at `equipmentCap`.
  static int HighestLevel(MergeItemType kind, int equipmentCap);

  // Throws engine::LoadError naming the file, the key and the reason. `stageCap` is the highest
  // mergeItemMaxLevel of the stage assets: every level an item can reach must have its display entry and its
  // ability. Every picture must be one of `pictureNames`, the pictures the board can draw.
  static ItemTable Load(const std::filesystem::path& file, int stageCap, std::span<const std::string_view> pictureNames);
};

}  // namespace game
