// Equipping and the board's restore as a player meets them in the executable: a saved board comes back at start,
// an item dragged into a slot raises the attack, read back from the scene dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The saved board: an attack item in the field's middle and an HP item beside it, no slot equipped.
constexpr const char* kSave = R"({
  "attackPower": 10, "attackCooldown": 1.5, "maxHp": 60, "gold": 50, "useGold": 0, "currentStage": 1,
  "currentRound": 1,
  "fieldItems": [{"itemType": 0, "level": 1, "posX": 0, "posY": 0},
                 {"itemType": 1, "level": 2, "posX": -300, "posY": 100}],
  "equippedSlots": []
})";

// From the middle of the merge field (reference pixels) up to the first slot.
constexpr const char* kEquipScript =
    "0.50 press 540 1460\n"
    "0.55 move 500 1400\n"
    "0.60 move 400 1300\n"
    "0.65 move 200 1180\n"
    "0.70 move 122 1131\n"
    "0.75 release 122 1131\n";

nlohmann::json ObjectAt(const nlohmann::json& scene, std::string_view suffix) {
  for (const auto& object : scene)
    if (object.value("path", "").ends_with(suffix)) return object;
  return {};
}

TEST(EquipApp, ASavedItemDraggedIntoTheFirstSlotRaisesTheAttackAndComesBackEquippedNextTime) {
  TempFolder temp("md-equip-app");
  const fs::path save = temp.path() / "save";
  fs::create_directories(save);
  std::ofstream(save / "playerData.json") << kSave;
  const fs::path script = temp.Write("equip.txt", kEquipScript);
  const fs::path dump = temp.path() / "scene.json";
  auto first = GameProcess::Run({"--headless", "--save-dir", save.string(), "--data-dir", MD_DATA_DIR, "--frames",
                                 "90", "--seed", "3", "--input-script", script.string(), "--dump-scene",
                                 dump.string()});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("✅ 로드 완료: 슬롯 0개 / 필드 2개"));
  EXPECT_THAT(first.output, HasSubstr("AttakPower 새로 장착됨"));
  EXPECT_THAT(first.output, ::testing::Not(HasSubstr("[E]")));
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(ObjectAt(scene, "/AttackPowerText").value("text", ""), "12");
  EXPECT_EQ(ObjectAt(scene, "/MergeItemCountText").value("text", ""), "1/27");
  const nlohmann::json slot = ObjectAt(scene, "/SlotBar/SkillSlot1");
  ASSERT_TRUE(slot.contains("equipped")) << slot.dump();
  EXPECT_EQ(slot["equipped"]["mergeItemType"], "AttakPower");

  // What the board would save now comes back at the next start.
  nlohmann::json saved = nlohmann::json::parse(kSave);
  saved["fieldItems"] = nlohmann::json::array({saved["fieldItems"][1]});
  saved["equippedSlots"] = {{{"slotPath", "Canvas/Board/SlotBar/SkillSlot1"}, {"itemType", 0}, {"level", 1}}};
  std::ofstream(save / "playerData.json") << saved.dump(2);
  auto second = GameProcess::Run({"--headless", "--save-dir", save.string(), "--data-dir", MD_DATA_DIR,
                                  "--frames", "30", "--dump-scene", dump.string()});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("✅ 로드 완료: 슬롯 1개 / 필드 1개"));
  scene = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(ObjectAt(scene, "/AttackPowerText").value("text", ""), "12");
  EXPECT_EQ(ObjectAt(scene, "/SlotBar/SkillSlot1")["equipped"]["level"], 1);
}

}  // namespace
}  // namespace test
