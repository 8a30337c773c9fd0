// The board in the save: what a save records of the running board, and the restore one frame after start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/battle/Enemy.h"
#include "game/merge_board/BoardFixture.h"
#include "game/merge_board/EquipSlot.h"
#include "game/save/SaveManager.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::EquipSlot;
using game::MergeItem;
using game::PlayerData;
using K = game::MergeItemType;
using ::testing::HasSubstr;

// A slot's scene path is also its slotPath in the save, so one string both finds the component and
// names the record.
constexpr const char* kSlot1 = "Canvas/Board/SlotBar/SkillSlot1";
constexpr const char* kSlot2 = "Canvas/Board/SlotBar/SkillSlot2";

// Binary mode leaves the bytes as they are, so two reads can be compared exactly.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A save folder holding one save, for a scene to start from.
class SaveFolder {
 public:
  // The folder member is constructed before this body runs, so path() is already usable. The
  // unnamed stream closes at the end of the statement, which puts the whole text on disk before a
  // driver is pointed at the folder.
  explicit SaveFolder(const PlayerData& data) {
    std::ofstream(path() / "playerData.json") << data.ToJson().dump(2);
  }
  const fs::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

// The board is loaded in SetUp, so each test body starts on a running scene. Tests that must act
// before the scene loads derive from BoardTest directly instead.
class BoardSave : public BoardTest {
 protected:
  explicit BoardSave(DriverOptions options = {}) : BoardTest(std::move(options)) {}
  void SetUp() override { Load(); }

  // These accessors follow the static instances at each call and dereference them unchecked, so
  // they are only for use while a scene is loaded.
  game::SaveManager& save() const { return *game::SaveManager::instance; }
  EquipSlot& Slot(const char* path) const { return driver.Get<EquipSlot>(path); }
  game::Player& turret() const { return *game::GameManager::instance->playerScript; }
  PlayerData Saved() const { return save().Load(); }
  // Ends the running wave the way the turret does, through each enemy's damage.
  void KillWave() {
    // Waves come on the game's own timing, so this steps frame by frame until one has spawned and
    // gives up after 600 frames. The assert below then ends this helper only; the calling test
    // runs on.
    for (int i = 0; i < 600 && game::StageManager::instance->spawnedEnemies.empty(); ++i) driver.Frames(1);
    // The list is copied, so the loop does not depend on what a death does to spawnedEnemies. An
    // enemy that is already gone yields a null handle and is skipped. One with 30 hp left takes
    // 31.
    const auto wave = game::StageManager::instance->spawnedEnemies;
    ASSERT_FALSE(wave.empty()) << "no wave came";
    for (const auto& handle : wave)
      if (game::Enemy* enemy = handle.get()) enemy->TakeDamage(enemy->currentHp + 1);
  }
};

TEST_F(BoardSave, ARoundClearedWithTwoItemsAndAnEquippedSlotComesBackAtTheNextStart) {
  MergeItem& heart = Place(K::HP, 2, {-300, 40});
  MergeItem& bomb = Place(K::Boom, 1, {250, -100});
  MergeItem& sword = Place(K::AttakPower, 1, {0, 0});
  Settle();
  driver.Drag(At(sword), RefOfWorld(Slot(kSlot1).transform().position()));
  ASSERT_EQ(Slot(kSlot1).equippedItem.get(), &sword);
  // Kept as a plain number for the turret check in the second world, where the sword is a
  // different object.
  const float ability = sword.ability;
  KillWave();
  driver.Frames(2);
  ASSERT_TRUE(fs::exists(save().filePath())) << "a round's end saves";
  EXPECT_TRUE(driver.log().Contains("[SAVE] 슬롯 탐색: 6개"));
  EXPECT_TRUE(driver.log().Contains(std::string("[SAVE] ") + kSlot1 + " ← AttakPower, Lv.1"));
  EXPECT_TRUE(driver.log().Contains("✅ 저장 완료: 슬롯 1개 / 필드 2개"));
  const PlayerData saved = Saved();
  // The sword is equipped by now, yet the file holds 10 without its bonus, because the restore
  // equips the item again and adds it then. With an ability of 5 the restored turret has 15; had
  // 15 been saved, it would end at 20.
  EXPECT_FLOAT_EQ(saved.attackPower, 10) << "the file carries a new game's stats";
  (void)heart;
  (void)bomb;

  // The next start, from the same save folder.
  HeadlessDriver next(DriverOptions{.initialSaveDir = driver.saveDir()});
  // The second driver has a world of its own, so the scenes must be registered there before one
  // can be loaded by name.
  game::RegisterGameScenes(next.world());
  next.LoadScene(game::kBattleSceneName);
  next.Frames(3);
  auto& board = *game::MergeItemManager::instance;
  std::vector<std::tuple<K, int, glm::vec2>> items;
  for (const auto& handle : board.mergeItemList)
    items.emplace_back(handle->mergeItemType, handle->level, handle->itemRect->anchoredPosition());
  // ElementsAre checks the order as well: the items come back in the order they were placed, at
  // exactly the saved positions.
  EXPECT_THAT(items, ::testing::ElementsAre(std::tuple{K::HP, 2, glm::vec2(-300, 40)},
                                            std::tuple{K::Boom, 1, glm::vec2(250, -100)}));
  // Two, not three: the equipped sword does not count as an item on the board.
  EXPECT_EQ(next.Text("Canvas/Board/CountBox/MergeItemCountText"), "2/" + std::to_string(board.maxMergeItemCount));
  const EquipSlot& slot = next.Get<EquipSlot>(kSlot1);
  ASSERT_TRUE(slot.equippedItem);
  EXPECT_EQ(slot.equippedItem->mergeItemType, K::AttakPower);
  EXPECT_EQ(slot.equippedItem->level, 1);
  EXPECT_EQ(slot.equippedItem->startPos, glm::vec2(0, 0)) << "unequipped, it goes to the field's centre";
  auto& restoredTurret = *game::GameManager::instance->playerScript;
  EXPECT_FLOAT_EQ(restoredTurret.attackPower, 10 + ability);
  EXPECT_TRUE(next.log().Contains("✅ 로드 완료: 슬롯 1개 / 필드 2개"));
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(next.Errors().empty()) << next.Errors().front();
}

TEST_F(BoardSave, AnEmptyBoardSavesEmptyListsAndRestoresNothing) {
  save().SavePlayerData();
  // The raw JSON is examined because Load also gives an empty list for an absent key and could not
  // tell the two apart.
  const nlohmann::json file = nlohmann::json::parse(Read(save().filePath()));
  EXPECT_EQ(file["fieldItems"], nlohmann::json::array());
  EXPECT_EQ(file["equippedSlots"], nlohmann::json::array());
  save().LoadAllOnceAtStart();
  // The board is filled in a later frame than the call, so the closing log line is looked for
  // after stepping.
  driver.Frames(2);
  EXPECT_TRUE(driver.log().Contains("✅ 로드 완료: 슬롯 0개 / 필드 0개"));
  EXPECT_TRUE(Items().empty());
}

TEST_F(BoardSave, AnItemInAHiddenSlotIsSavedUnderThatSlotNotOnTheField) {
  EquipSlot& gated = Slot("Canvas/Board/SlotBar/SkillSlot3");
  ASSERT_FALSE(gated.gameObject().activeSelf());
  MergeItem& sword = Place(K::AttakPower, 2, {0, 0});
  Settle();
  // Equipped by a direct call, since the slot is inactive and the scene is not asked to take a
  // drag there.
  gated.EquipItem(sword);
  board().mergeItemList.emplace_back(&sword);  // even if a list still named it
  save().SavePlayerData();
  const PlayerData saved = Saved();
  // The sword is now named by both the slot and the board's list. The slot wins, so the item is
  // written once; two records would double it at the next start.
  EXPECT_TRUE(saved.fieldItems.empty());
  ASSERT_EQ(saved.equippedSlots.size(), 1u);
  EXPECT_EQ(saved.equippedSlots[0].slotPath, "Canvas/Board/SlotBar/SkillSlot3");
  EXPECT_EQ(saved.equippedSlots[0].level, 2);
}

TEST_F(BoardSave, HeldAndFlyingItemsAreSavedWhereTheyWillRest) {
  MergeItem& held = Place(K::HP, 1, {-300, 0});
  Settle();
  driver.Press(At(held));
  driver.MoveTo(FieldPoint({-200, 50}));
  // The pointer ends far from where the item was picked up, so saving the drawn position would
  // give (100, 120) instead of (-300, 0).
  driver.MoveTo(FieldPoint({100, 120}));
  ASSERT_TRUE(held.isDragging);
  board().SpawnMergeItem();  // bought now, still on its way to its spot
  ASSERT_EQ(board().reservedSpawnPositions.size(), 1u);
  // Copied before the save: the reserved spot is where the flying item will land, and that is what
  // its record must hold.
  const glm::vec2 landing = board().reservedSpawnPositions.front();
  save().SavePlayerData();
  const PlayerData saved = Saved();
  ASSERT_EQ(saved.fieldItems.size(), 2u);
  EXPECT_EQ(glm::vec2(saved.fieldItems[0].posX, saved.fieldItems[0].posY), glm::vec2(-300, 0));
  EXPECT_EQ(glm::vec2(saved.fieldItems[1].posX, saved.fieldItems[1].posY), landing);
  driver.Release();
}

TEST_F(BoardSave, ReloadingTheWholeBoardReplacesWhatLiesOnItWithTheSave) {
  Place(K::HP, 1, {-300, 0});
  MergeItem& sword = Place(K::AttakPower, 1, {200, 0});
  Settle();
  Slot(kSlot1).EquipItem(sword);
  // Read with the sword equipped, so it includes the bonus. After the reload the figure must be
  // the same; a bonus left behind by the old sword would be added on top.
  const float attack = turret().attackPower;
  save().SavePlayerData();
  // Three items at x = -100, 0 and 100 that the save knows nothing of, so the reload has to remove
  // them.
  for (int i = 0; i < 3; ++i) Place(K::Boom, 1, {-100.f + 100 * float(i), 150});
  driver.Frames(1);
  save().LoadAllOnceAtStart();
  driver.Frames(2);
  EXPECT_EQ(Items().size(), 1u) << "nothing doubled, nothing left over";
  EXPECT_EQ(Items().front()->mergeItemType, K::HP);
  ASSERT_TRUE(Slot(kSlot1).equippedItem);
  EXPECT_NE(Slot(kSlot1).equippedItem.get(), &sword) << "a new item from the save";
  EXPECT_FLOAT_EQ(turret().attackPower, attack) << "the old bonus went with the old item";
  int onField = 0;
  // Counts the field's child objects instead of the board's list, since an item dropped from the
  // list but left in the scene would not show up in Items().
  for (size_t i = 0; i < field().gameObject().childCount(); ++i)
    if (auto* item = field().gameObject().child(i).GetComponent<MergeItem>(); MergeItem::Live(item)) ++onField;
  EXPECT_EQ(onField, 1) << "no unlisted items left on the field";
}

class FirstRun : public BoardTest {};

TEST_F(FirstRun, WithNoSaveTheRestoreLeavesTheTutorialsItemsListed) {
  // The fixture does not load the scene itself, so this test can put items on the board between
  // the first frame and the restore. A restore that cleared the board without having a save would
  // remove them.
  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(1);  // every first-frame step, the tutorial's among them
  board().SpawnItemAtIndex(0, K::AttakPower, 1);
  board().SpawnItemAtIndex(1, K::AttakPower, 1);
  driver.Frames(3);
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(driver.Text("Canvas/Board/CountBox/MergeItemCountText"), "2/" + std::to_string(board().maxMergeItemCount));
  EXPECT_FALSE(driver.log().Contains("✅ 로드 완료"));
}

// A save with records the board cannot take as they stand.
PlayerData Damaged() {
  PlayerData data;
  // Records 0 and 2 are good. Records 1 and 3 have levels their kinds do not have, and record 4
  // has an unknown kind.
  data.fieldItems = {{K::HP, 1, -200, 0}, {K::Boom, 9, 0, 0}, {K::AttakPower, 2, 200, 0}, {K::HpHeal, 4, 0, 100},
                     {K(9), 1, 100, 100}};
  // One path matches no slot, one slot does not take the kind, and one level does not exist. The
  // good record for the first slot comes after the bad one, so it loads only if the skipped record
  // leaves the slot free.
  data.equippedSlots = {{"Canvas/Board/SlotBar/NoSuchSlot", K::AttakPower, 1},
                        {kSlot2, K::AttakPower, 1},
                        {kSlot1, K::AttakPower, 42},
                        {kSlot1, K::AttakPower, 3}};
  return data;
}

// Made before the scene's driver, which copies it.
struct DamagedFolder {
  SaveFolder damaged{Damaged()};
};

// Base classes are constructed in the order listed, so the folder exists when BoardTest receives
// its path. As a member it would be built after BoardTest, too late to be passed on.
class DamagedSave : private DamagedFolder, public BoardTest {
 protected:
  DamagedSave() : BoardTest(DriverOptions{.initialSaveDir = damaged.path()}) {}
};

TEST_F(DamagedSave, EachBadRecordIsSkippedWithOneWarningAndTheRestLoads) {
  // Taken from the driver's own save folder before the scene loads, for the byte comparison at the
  // end.
  const std::string before = Read(driver.saveDir() / "playerData.json");
  Load();
  driver.Frames(2);
  const auto items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->mergeItemType, K::HP);
  EXPECT_EQ(items[1]->mergeItemType, K::AttakPower);
  const EquipSlot& slot1 = driver.Get<EquipSlot>(kSlot1);
  ASSERT_TRUE(slot1.equippedItem);
  EXPECT_EQ(slot1.equippedItem->level, 3);
  EXPECT_FALSE(driver.Get<EquipSlot>(kSlot2).equippedItem);
  EXPECT_EQ(driver.log().Count("[LOAD] 슬롯 경로 매칭 실패: Canvas/Board/SlotBar/NoSuchSlot"), 1u);
  EXPECT_EQ(driver.log().Count("fieldItems[1]: Boom Lv.9"), 1u);
  EXPECT_EQ(driver.log().Count("fieldItems[3]: HpHeal Lv.4"), 1u);
  EXPECT_EQ(driver.log().Count(std::string(kSlot1) + ": AttakPower Lv.42"), 1u);
  // A kind the game does not have is named once, by the restore, though the save is read four times at start.
  EXPECT_EQ(driver.log().Count("fieldItems[4]: 알 수 없는 아이템 종류 9"), 1u);
  EXPECT_EQ(driver.log().Count(std::string(kSlot2) + " 은 AttakPower 을 받지 않아"), 1u);
  // The two numbers count differently: of four slot records one was equipped, while all five field
  // records are counted although only two were placed.
  EXPECT_TRUE(driver.log().Contains("✅ 로드 완료: 슬롯 1개 / 필드 5개")) << "the file's records, as counted";
  EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();
  EXPECT_EQ(Read(driver.saveDir() / "playerData.json"), before) << "nothing written until the next save";
}

}  // namespace
}  // namespace test
