// data/items.json: what the board reads from it, and the authoring errors it refuses with file, key and reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::AllOf;
using ::testing::HasSubstr;

// A missing or malformed file makes the parser throw, so a test fails at once instead of comparing
// against an empty document.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// A copy of the game's data with one file changed.
class EditedData {
 public:
  // Copies the whole data folder, then parses, edits and rewrites one file in the copy. The source
  // data is never written to.
  EditedData(const char* file, const std::function<void(json&)>& edit) {
    fs::copy(HeadlessDriver::SourceDataDir(), dir(), fs::copy_options::recursive);
    json doc = ReadJson(dir() / file);
    edit(doc);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a loader opens it.
    std::ofstream(dir() / file) << doc.dump(2);
  }
  fs::path dir() const { return temp_.path() / "data"; }

 private:
  // Initialised before the constructor body runs, which already needs dir(). Keep the object alive
  // for as long as its folder is being loaded.
  TempFolder temp_{"md-items"};
};

// An empty result means the scene loaded. Only LoadError is caught; any other exception fails the
// test. Each call builds a new driver, so a folder edited between two calls is read afresh.
std::string LoadErrorOf(const fs::path& dataDir) {
  HeadlessDriver driver(DriverOptions{.dataDir = dataDir});
  game::RegisterGameScenes(driver.world());
  try {
    driver.LoadScene(game::kBattleSceneName);
  } catch (const engine::LoadError& error) {
    return error.what();
  }
  return "";
}

TEST(ItemTable, TheAuthoredTableLoadsIntoTheBoard) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  // Expected values come from the authored file itself, so retuning the items does not break the
  // test.
  const json doc = ReadJson(HeadlessDriver::SourceDataDir() / "items.json");
  const auto& board = *game::MergeItemManager::instance;
  EXPECT_EQ(board.maxMergeItemCount, doc["board"]["maxMergeItemCount"].get<int>());
  EXPECT_EQ(board.useGoldAddValue, doc["board"]["useGoldAddValue"].get<int>());
  EXPECT_EQ(board.mergeItems.size(), 6u) << "a template per kind";
  EXPECT_EQ(board.itemIncreaseData.attackPowerUpgradeIncrease,
            doc["mergeItemDataTable"]["attackPowerUpgradeIncrease"].get<std::vector<float>>());
  // Entry 1 of the kinds is HP, so this also shows that a kind's entries land in that kind's own
  // list and in order.
  EXPECT_EQ(board.hpItemData[3].itemName, doc["kinds"][1]["itemData"][3]["itemName"].get<std::string>());
  EXPECT_TRUE(driver.Errors().empty());
}

// One edit that breaks the data, with the key and the reason the error text must contain.
struct BadTable {
  const char* name;
  const char* file;
  std::function<void(json&)> edit;
  const char* key;
  const char* reason;
};

class ItemTableError : public ::testing::TestWithParam<BadTable> {};

TEST_P(ItemTableError, IsRefusedNamingFileKeyAndReason) {
  const BadTable& c = GetParam();
  EditedData data(c.file, c.edit);
  const std::string error = LoadErrorOf(data.dir());
  // The error must name items.json, and all three parts have to appear in the same message.
  EXPECT_THAT(error, AllOf(HasSubstr("items.json"), HasSubstr(c.key), HasSubstr(c.reason)));
}

// Item lists need one entry per level, so erasing index 11 leaves HP with 11 of its 12. The
// increase tables need one value fewer than the levels, as level 1 has no step before it: 11
// values for level 12, 2 for level 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemTableError,
    ::testing::Values(
        BadTable{"NoKinds", "items.json", [](json& d) { d["kinds"] = json::array(); }, "key 'kinds'",
                 "no entry for AttakPower"},
        BadTable{"AKindMissing", "items.json", [](json& d) { d["kinds"].erase(5); }, "key 'kinds'",
                 "no entry for BossShield"},
        BadTable{"AKindTwice", "items.json", [](json& d) { d["kinds"][1]["kind"] = "AttakPower"; }, "kinds[1]",
                 "AttakPower is listed twice"},
        BadTable{"AnUnknownKind", "items.json", [](json& d) { d["kinds"][2]["kind"] = "Laser"; }, "kinds[2]",
                 "'Laser' is not an item kind"},
        BadTable{"AnUnknownPicture", "items.json", [](json& d) { d["kinds"][0]["itemData"][4]["picture"] = "axe"; },
                 "kinds[0].itemData[4]: key 'picture'", "'axe' is not a picture"},
        BadTable{"AnEmptyName", "items.json", [](json& d) { d["kinds"][3]["itemData"][0]["itemName"] = ""; },
                 "key 'itemName'", "must not be empty"},
        BadTable{"EquipmentShortOfTheStageCap", "items.json", [](json& d) { d["kinds"][1]["itemData"].erase(11); },
                 "kinds[1]: key 'itemData'", "HP reaches level 12, so it needs 12 entries; it has 11"},
        BadTable{"AShieldShortOfItsCap", "items.json", [](json& d) { d["kinds"][5]["itemData"].erase(3); },
                 "key 'itemData'", "BossShield reaches level 4"},
        BadTable{"AnAbilityTableShortOfTheCap", "items.json",
                 [](json& d) { d["mergeItemDataTable"]["attackPowerUpgradeIncrease"].erase(10); },
                 "key 'attackPowerUpgradeIncrease'", "equipment reaches level 12 (11 values needed)"},
        BadTable{"ABombTableShortOfItsCap", "items.json",
                 [](json& d) { d["mergeItemDataTable"]["boomDamageUpgradeIncrease"] = json::array({100}); },
                 "key 'boomDamageUpgradeIncrease'", "a usable item reaches level 3 (2 values needed)"},
        BadTable{"ANumberThatIsNot", "items.json",
                 [](json& d) { d["mergeItemDataTable"]["hpHealUpgradeIncrease"][1] = "lots"; },
                 "hpHealUpgradeIncrease[1]", "expected a finite number"},
        BadTable{"NoCapacity", "items.json", [](json& d) { d["board"]["maxMergeItemCount"] = 0; },
                 "key 'maxMergeItemCount'", "0 is below 1"},
        BadTable{"NoBoard", "items.json", [](json& d) { d.erase("board"); }, "key 'board'", "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTable, EquipmentIsCheckedAgainstTenLevelsEvenWhereTheStagesCapItLower) {
  // Stages that cap equipment at 5: the tables must still reach level 10.
  EditedData data("stages.json", [](json& d) {
    for (json& stage : d["stages"]) stage["mergeItemMaxLevel"] = 5;
  });
  {
    // EditedData changes a single file, so the second one is edited here, in the same copy.
    json items = ReadJson(data.dir() / "items.json");
    // Lists longer than ten are cut to ten; shorter ones, such as the shield's, stay as they are.
    for (json& kind : items["kinds"])
      if (kind["itemData"].size() > 10) kind["itemData"].erase(kind["itemData"].begin() + 10, kind["itemData"].end());
    std::ofstream(data.dir() / "items.json") << items.dump(2);
  }
  EXPECT_EQ(LoadErrorOf(data.dir()), "") << "ten entries are enough under a cap of 5";
  {
    json items = ReadJson(data.dir() / "items.json");
    // Removes the tenth entry of AttakPower, leaving nine.
    items["kinds"][0]["itemData"].erase(9);
    std::ofstream(data.dir() / "items.json") << items.dump(2);
  }
  // The required level is the larger of ten and the stages' cap: a cap of 5 still asks for 10,
  // while the authored stages ask for 12.
  EXPECT_THAT(LoadErrorOf(data.dir()), HasSubstr("AttakPower reaches level 10, so it needs 10 entries; it has 9"));
}

}  // namespace
}  // namespace test
